/*
 * Clicks, then swaps the main buttons for the help panel.
 */
#include "ui/ClickHelpButton.h"

#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(ClickHelpButton)

void ClickHelpButton::describe(nw::Describe& d) {
  d.field("helpMenu", helpMenu).field("menuButtons", menuButtons).field("ljudHolder", ljudHolder);
  d.op("clickHelp", &ClickHelpButton::clickHelp);
}

void ClickHelpButton::clickHelp() {
  // Throws before either panel changes if the holder lacks the click script.
  menus::menu_click(*ljudHolder);
  helpMenu->set_active(true);
  menuButtons->set_active(false);
}
