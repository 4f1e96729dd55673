/*
 * Polls touches in update and, for each, clicks and shows the help panel in place of the main
 * buttons.
 */
#include "ui/pressHelpButton.h"

#include "platform/input/input.h"
#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(pressHelpButton)

void pressHelpButton::describe(nw::Describe& d) {
  d.field("HelpMenu", HelpMenu).field("MenuButtons", MenuButtons).field("ljudHolder", ljudHolder);
}

void pressHelpButton::update() {
  int touches = nw::input(world()).touch_count();
  for (int i = 0; i < touches; ++i) {
    // Comes first, so if the click cannot be found neither panel changes.
    menus::menu_click(*ljudHolder);
    HelpMenu->set_active(true);
    MenuButtons->set_active(false);
  }
}
