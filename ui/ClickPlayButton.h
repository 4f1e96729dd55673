// Play, on the main button panel: opens the difficulty panel.
#pragma once

#include "platform/core/core.h"

class ClickPlayButton : public nw::Behaviour {
  NW_TYPE(ClickPlayButton, nw::Behaviour)

  nw::Ref<nw::GameObject> Menu;            // the main button panel
  nw::Ref<nw::GameObject> difficultyMenu;  // the difficulty panel
  nw::Ref<nw::GameObject> ljudHolder;      // carries soundEffectsMenu

  void describe(nw::Describe& d) override;

  virtual void clickPlay();
};
