// The touch-driven way into the help panel: while its object is active, every
// touch on the screen, in any phase and anywhere, clicks and opens the panel.
// A finger held down repeats it, click included, every frame and per finger.
#pragma once

#include "platform/core/core.h"

class pressHelpButton : public nw::Behaviour {
  NW_TYPE(pressHelpButton, nw::Behaviour)

  nw::Ref<nw::GameObject> HelpMenu;     // the help panel
  nw::Ref<nw::GameObject> MenuButtons;  // the main button panel
  nw::Ref<nw::GameObject> ljudHolder;   // carries soundEffectsMenu

  void describe(nw::Describe& d) override;
  void update() override;
};
