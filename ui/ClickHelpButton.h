// Help, on the main button panel: opens the help panel.
#pragma once

#include "platform/core/core.h"

class ClickHelpButton : public nw::Behaviour {
  NW_TYPE(ClickHelpButton, nw::Behaviour)

  nw::Ref<nw::GameObject> helpMenu;     // the help panel
  nw::Ref<nw::GameObject> menuButtons;  // the main button panel
  nw::Ref<nw::GameObject> ljudHolder;   // carries soundEffectsMenu

  void describe(nw::Describe& d) override;

  virtual void clickHelp();
};
