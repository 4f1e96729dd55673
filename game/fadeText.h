// The menu's touch-anywhere way to the difficulty panel: while its object is
// active, every touch on the screen, in any phase, clicks and opens the panel.
#pragma once

#include "platform/core/core.h"

class fadeText : public nw::Behaviour {
  NW_TYPE(fadeText, nw::Behaviour)

  nw::Ref<nw::GameObject> ljudHolder;      // carries soundEffectsMenu
  nw::Ref<nw::GameObject> difficultyMenu;  // the difficulty panel
  nw::Ref<nw::GameObject> MenuButtons;     // the main button panel

  void describe(nw::Describe& d) override;
  void update() override;
};
