/*
 * Polls the touch count in update and, when it is above zero, hides the options, shows the
 * controls and restores time scale 1.
 */
#include "ui/CloseOptionButton.h"

#include "platform/input/input.h"

NW_REGISTER_SCRIPT(CloseOptionButton)

void CloseOptionButton::describe(nw::Describe& d) {
  d.field("optionMenu", optionMenu).field("joystick", joystick).field("joystickRing", joystickRing);
  d.field("mapButton", mapButton);
}

void CloseOptionButton::update() {
  int touches = nw::input(world()).touch_count();
  // The body sets fixed states and ignores i, so three touches set the same values as one.
  for (int i = 0; i < touches; ++i) {
    optionMenu->set_active(false);
    joystick->set_active(true);
    joystickRing->set_active(true);
    mapButton->set_active(true);
    time().set_scale(1);
  }
}
