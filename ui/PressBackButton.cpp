/*
 * Runs a fixed pause sequence when the back key is reported pressed: freeze time, show the quit
 * panel, stop the sounds, then hide the options and controls.
 */
#include "ui/PressBackButton.h"

#include "platform/input/input.h"
#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(PressBackButton)

void PressBackButton::describe(nw::Describe& d) {
  d.field("quitGameMenu", quitGameMenu).field("audioStop", audioStop).field("optionsMenu", optionsMenu);
  d.field("optionsButton", optionsButton).field("mapButton", mapButton).field("joystick", joystick);
  d.field("joystickRing", joystickRing);
}

void PressBackButton::update() {
  if (!nw::input(world()).key_pressed(nw::Key::Back)) return;
  time().set_scale(0);
  quitGameMenu->set_active(true);
  // A holder without StopAllSound throws here, after time is frozen and the panel shown but before
  // any control is hidden.
  menus::call(*audioStop, "StopAllSound", "stopSounds");
  optionsMenu->set_active(false);
  optionsButton->set_active(false);
  mapButton->set_active(false);
  joystick->set_active(false);
  joystickRing->set_active(false);
}
