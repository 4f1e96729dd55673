// The Medium button of the difficulty panel: chooses Medium and starts the level.
#pragma once

#include "platform/core/core.h"

class ClickMediumButton : public nw::Behaviour {
  NW_TYPE(ClickMediumButton, nw::Behaviour)

  nw::Ref<nw::GameObject> difficultyHolder;   // kept for the scenes that set it
  nw::Ref<nw::GameObject> difficultyButtons;  // the panel that holds the difficulty buttons
  nw::Ref<nw::GameObject> ljudHolder;         // carries soundEffectsMenu
  nw::Ref<nw::GameObject> loadingText;        // hidden until a difficulty is chosen

  void describe(nw::Describe& d) override;

  virtual void clickMedium();
  virtual void play();
};
