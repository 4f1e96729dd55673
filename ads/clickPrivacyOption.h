// The privacy button of the main menu: reopens the consent panel, so the
// player can change his answer.
#pragma once

#include "platform/core/core.h"

class clickPrivacyOption : public nw::Behaviour {
  NW_TYPE(clickPrivacyOption, nw::Behaviour)

  nw::Ref<nw::GameObject> ljudHolder;   // carries soundEffectsMenu
  nw::Ref<nw::GameObject> GDPRmenu;     // the consent panel
  nw::Ref<nw::GameObject> menuButtons;  // the main button panel

  void describe(nw::Describe& d) override;

  virtual void openGDPRMenu();
};
