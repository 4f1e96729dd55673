// The touch-driven No of the quit-game panel: while its object is active,
// every touch on the screen, in any phase and anywhere, lets the game and its
// sound run again and brings back every control.
#pragma once

#include "platform/core/core.h"

class PressNoButton : public nw::Behaviour {
  NW_TYPE(PressNoButton, nw::Behaviour)

  nw::Ref<nw::GameObject> quitGameMenu;  // the quit-game panel
  nw::Ref<nw::GameObject> audioStop;     // carries StopAllSound
  nw::Ref<nw::GameObject> mapButton;
  nw::Ref<nw::GameObject> optionsButton;
  nw::Ref<nw::GameObject> joystick;
  nw::Ref<nw::GameObject> joystickRing;

  void describe(nw::Describe& d) override;
  void update() override;
};
