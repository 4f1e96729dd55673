// The device back key in the level: opens the quit-game panel over whatever
// is open, freezes the game and pauses every sound. It hides the options
// panel but not the are-you-sure panel. Pressing it again changes nothing.
#pragma once

#include "platform/core/core.h"

class PressBackButton : public nw::Behaviour {
  NW_TYPE(PressBackButton, nw::Behaviour)

  nw::Ref<nw::GameObject> quitGameMenu;  // the quit-game panel
  nw::Ref<nw::GameObject> audioStop;     // carries StopAllSound
  nw::Ref<nw::GameObject> optionsMenu;   // the options panel
  nw::Ref<nw::GameObject> optionsButton;
  nw::Ref<nw::GameObject> mapButton;
  nw::Ref<nw::GameObject> joystick;
  nw::Ref<nw::GameObject> joystickRing;

  void describe(nw::Describe& d) override;
  void update() override;
};
