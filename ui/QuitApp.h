// Quit: asks the program around the game to end. No click: there is nothing
// left to hear it.
#pragma once

#include "platform/core/core.h"

class QuitApp : public nw::Behaviour {
  NW_TYPE(QuitApp, nw::Behaviour)

  void describe(nw::Describe& d) override;

  virtual void clickQuit();
};
