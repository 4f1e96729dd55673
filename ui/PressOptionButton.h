// The options button in the level: opens the options panel and freezes the
// game. Sound keeps playing; only the quit-game panel pauses it. The intro
// switches this script on once its black cover is gone.
#pragma once

#include "platform/core/core.h"

class PressOptionButton : public nw::Behaviour {
  NW_TYPE(PressOptionButton, nw::Behaviour)

  nw::Ref<nw::GameObject> gameController;  // kept for the scenes that set it
  nw::Ref<nw::GameObject> optionMenu;      // the options panel
  nw::Ref<nw::GameObject> joystick;
  nw::Ref<nw::GameObject> mapButton;
  nw::Ref<nw::GameObject> optionButton;    // the options button itself

  void describe(nw::Describe& d) override;

  virtual void clickOption();
};
