// The code panel's close button: leaves the panel with the code unaccepted,
// brings the controls back and lets the game run again.
#pragma once

#include "platform/core/core.h"

class CloseButton : public nw::Behaviour {
  NW_TYPE(CloseButton, nw::Behaviour)

  nw::Ref<nw::GameObject> lockerPanel;  // the code panel
  nw::Ref<nw::GameObject> joystick, mapButton, optionButton;

  void describe(nw::Describe& d) override;
  virtual void closeKodPlatta();
};
