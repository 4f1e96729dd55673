/*
 * Clicks, then swaps the difficulty panel for the main buttons, the reverse of ClickPlayButton.
 */
#include "ui/clickBackButton2.h"

#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(clickBackButton2)

void clickBackButton2::describe(nw::Describe& d) {
  d.field("Menu", Menu).field("difficultyMenu", difficultyMenu).field("ljudHolder", ljudHolder);
  d.op("clickBack", &clickBackButton2::clickBack);
}

void clickBackButton2::clickBack() {
  // Throws before the swap if the click script is missing.
  menus::menu_click(*ljudHolder);
  difficultyMenu->set_active(false);
  Menu->set_active(true);
}
