/*
 * Forwards the click straight to the application services, saving nothing itself first.
 */
#include "ui/QuitApp.h"

#include "platform/app/app_services.h"

NW_REGISTER_SCRIPT(QuitApp)

void QuitApp::describe(nw::Describe& d) { d.op("clickQuit", &QuitApp::clickQuit); }

void QuitApp::clickQuit() { nw::app(world()).quit(); }
