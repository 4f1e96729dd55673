/*
 * Clicks, then swaps the help panel for the main buttons.
 */
#include "ui/ClickBackButton.h"

#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(ClickBackButton)

void ClickBackButton::describe(nw::Describe& d) {
  d.field("helpsceneMenu", helpsceneMenu).field("MenuButtons", MenuButtons).field("ljudHolder", ljudHolder);
  d.op("closeHelp", &ClickBackButton::closeHelp);
}

void ClickBackButton::closeHelp() {
  // A missing click script throws here, so both panels stay as they were.
  menus::menu_click(*ljudHolder);
  helpsceneMenu->set_active(false);
  MenuButtons->set_active(true);
}
