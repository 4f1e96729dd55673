// The touch-driven way out of the help panel: while its object is active,
// every touch on the screen, in any phase and anywhere, clicks and closes it.
#pragma once

#include "platform/core/core.h"

class PressCloseButton : public nw::Behaviour {
  NW_TYPE(PressCloseButton, nw::Behaviour)

  nw::Ref<nw::GameObject> HelpMenu;     // the help panel
  nw::Ref<nw::GameObject> menuButtons;  // the main button panel
  nw::Ref<nw::GameObject> ljudHolder;   // carries soundEffectsMenu

  void describe(nw::Describe& d) override;
  void update() override;
};
