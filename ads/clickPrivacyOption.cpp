/*
 * Answers the privacy button with a menu click and swaps the two panels; ljudHolder is
 * dereferenced, so it must be set.
 */
#include "ads/clickPrivacyOption.h"

#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(clickPrivacyOption)

void clickPrivacyOption::describe(nw::Describe& d) {
  d.field("ljudHolder", ljudHolder).field("GDPRmenu", GDPRmenu).field("menuButtons", menuButtons);
  d.op("openGDPRMenu", &clickPrivacyOption::openGDPRMenu);
}

void clickPrivacyOption::openGDPRMenu() {
  menus::menu_click(*ljudHolder);
  GDPRmenu->set_active(true);
  menuButtons->set_active(false);
}
