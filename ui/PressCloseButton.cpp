/*
 * Polls touches in update and answers each with a click and the same panel swap.
 */
#include "ui/PressCloseButton.h"

#include "platform/input/input.h"
#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(PressCloseButton)

void PressCloseButton::describe(nw::Describe& d) {
  d.field("HelpMenu", HelpMenu).field("menuButtons", menuButtons).field("ljudHolder", ljudHolder);
}

void PressCloseButton::update() {
  int touches = nw::input(world()).touch_count();
  for (int i = 0; i < touches; ++i) {
    // Runs once per touch, so two fingers give two clicks in one frame.
    menus::menu_click(*ljudHolder);
    HelpMenu->set_active(false);
    menuButtons->set_active(true);
  }
}
