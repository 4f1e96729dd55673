/*
 * Reverses the steps of PressOptionButton::clickOption: time scale back to 1, options panel
 * hidden, and the joystick, map button and options button shown.
 */
#include "ui/ResumeGame.h"

NW_REGISTER_SCRIPT(ResumeGame)

void ResumeGame::describe(nw::Describe& d) {
  d.field("optionMenu", optionMenu).field("optionsButton", optionsButton).field("mapButton", mapButton);
  d.field("joystick", joystick);
  d.op("clickNo", &ResumeGame::clickNo);
}

void ResumeGame::clickNo() {
  time().set_scale(1);
  optionMenu->set_active(false);
  optionsButton->set_active(true);
  mapButton->set_active(true);
  joystick->set_active(true);
}
