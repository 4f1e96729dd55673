// The Hard button of the difficulty panel: chooses Hard and starts the level.
#pragma once

#include "platform/core/core.h"

class ClickHardButton : public nw::Behaviour {
  NW_TYPE(ClickHardButton, nw::Behaviour)

  nw::Ref<nw::GameObject> difficultyHolder;   // kept for the scenes that set it
  nw::Ref<nw::GameObject> difficultyButtons;  // the panel that holds the difficulty buttons
  nw::Ref<nw::GameObject> ljudHolder;         // carries soundEffectsMenu
  nw::Ref<nw::GameObject> loadingText;        // hidden until a difficulty is chosen

  void describe(nw::Describe& d) override;

  virtual void clickHard();
  virtual void play();
};
