// Back, on the difficulty panel: returns to the main buttons. The difficulty
// flags stay as they were, possibly from an earlier game.
#pragma once

#include "platform/core/core.h"

class clickBackButton2 : public nw::Behaviour {
  NW_TYPE(clickBackButton2, nw::Behaviour)

  nw::Ref<nw::GameObject> Menu;            // the main button panel
  nw::Ref<nw::GameObject> difficultyMenu;  // the difficulty panel
  nw::Ref<nw::GameObject> ljudHolder;      // carries soundEffectsMenu

  void describe(nw::Describe& d) override;

  virtual void clickBack();
};
