// Back, on the help panel: returns to the main buttons.
#pragma once

#include "platform/core/core.h"

class ClickBackButton : public nw::Behaviour {
  NW_TYPE(ClickBackButton, nw::Behaviour)

  nw::Ref<nw::GameObject> helpsceneMenu;  // the help panel
  nw::Ref<nw::GameObject> MenuButtons;    // the main button panel
  nw::Ref<nw::GameObject> ljudHolder;     // carries soundEffectsMenu

  void describe(nw::Describe& d) override;

  virtual void closeHelp();
};
