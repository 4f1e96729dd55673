/*
 * Looks the page address up in the settings at each click and passes it to the application
 * services.
 */
#include "ads/clickMoreInfo.h"

#include "platform/app/app_services.h"

NW_REGISTER_SCRIPT(clickMoreInfo)

void clickMoreInfo::describe(nw::Describe& d) { d.op("openHemsida", &clickMoreInfo::openHemsida); }

void clickMoreInfo::openHemsida() {
  nw::AppServices& a = nw::app(world());
  a.open_url(a.settings().get_string("web.maker_page"));
}
