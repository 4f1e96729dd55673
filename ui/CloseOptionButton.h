// The touch-driven close of the options panel: while its object is active,
// every touch on the screen, in any phase and anywhere, closes the panel and
// lets the game run. It brings back the joystick, its ring and the map button,
// but not the options button.
#pragma once

#include "platform/core/core.h"

class CloseOptionButton : public nw::Behaviour {
  NW_TYPE(CloseOptionButton, nw::Behaviour)

  nw::Ref<nw::GameObject> optionMenu;  // the options panel
  nw::Ref<nw::GameObject> joystick;
  nw::Ref<nw::GameObject> joystickRing;
  nw::Ref<nw::GameObject> mapButton;

  void describe(nw::Describe& d) override;
  void update() override;
};
