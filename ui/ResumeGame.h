// Resume, on the options panel: the game runs again with its controls back.
// The joystick's ring was never hidden by the options button, so it is left alone.
#pragma once

#include "platform/core/core.h"

class ResumeGame : public nw::Behaviour {
  NW_TYPE(ResumeGame, nw::Behaviour)

  nw::Ref<nw::GameObject> optionMenu;     // the options panel
  nw::Ref<nw::GameObject> optionsButton;  // the options button
  nw::Ref<nw::GameObject> mapButton;
  nw::Ref<nw::GameObject> joystick;

  void describe(nw::Describe& d) override;

  virtual void clickNo();
};
