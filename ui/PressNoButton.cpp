/*
 * Undoes the quit pause for each touch found in a frame: time first, then the panel, the sounds
 * and the controls.
 */
#include "ui/PressNoButton.h"

#include "platform/input/input.h"
#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(PressNoButton)

void PressNoButton::describe(nw::Describe& d) {
  d.field("quitGameMenu", quitGameMenu).field("audioStop", audioStop).field("mapButton", mapButton);
  d.field("optionsButton", optionsButton).field("joystick", joystick).field("joystickRing", joystickRing);
}

void PressNoButton::update() {
  int touches = nw::input(world()).touch_count();
  for (int i = 0; i < touches; ++i) {
    time().set_scale(1);
    quitGameMenu->set_active(false);
    // Two fingers call startSounds twice in one frame. If the call throws, time already runs and
    // the panel is hidden, but the controls have not been shown.
    menus::call(*audioStop, "StopAllSound", "startSounds");
    optionsButton->set_active(true);
    joystick->set_active(true);
    joystickRing->set_active(true);
    mapButton->set_active(true);
  }
}
