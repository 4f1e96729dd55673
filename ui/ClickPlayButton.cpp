/*
 * Clicks, then swaps the main buttons for the difficulty panel, writing no difficulty flag.
 */
#include "ui/ClickPlayButton.h"

#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(ClickPlayButton)

void ClickPlayButton::describe(nw::Describe& d) {
  d.field("Menu", Menu).field("difficultyMenu", difficultyMenu).field("ljudHolder", ljudHolder);
  d.op("clickPlay", &ClickPlayButton::clickPlay);
}

void ClickPlayButton::clickPlay() {
  // Throws before the swap when the click cannot be found.
  menus::menu_click(*ljudHolder);
  difficultyMenu->set_active(true);
  Menu->set_active(false);
}
