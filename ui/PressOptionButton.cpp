/*
 * Shows the options panel, hides three controls and freezes time as the last step.
 */
#include "ui/PressOptionButton.h"

NW_REGISTER_SCRIPT(PressOptionButton)

void PressOptionButton::describe(nw::Describe& d) {
  d.field("gameController", gameController).field("optionMenu", optionMenu).field("joystick", joystick);
  d.field("mapButton", mapButton).field("optionButton", optionButton);
  d.op("clickOption", &PressOptionButton::clickOption);
}

void PressOptionButton::clickOption() {
  optionMenu->set_active(true);
  joystick->set_active(false);
  mapButton->set_active(false);
  optionButton->set_active(false);
  // ResumeGame and CloseOptionButton set this back to 1; BackToMenu leaves it at 0.
  time().set_scale(0);
}
