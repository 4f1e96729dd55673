// Yes, on the are-you-sure panel: keeps the chosen look sensitivity for later
// games and leaves the level through the advert, which ends in the menu.
#pragma once

#include "platform/core/core.h"

class AreYouSureYes : public nw::Behaviour {
  NW_TYPE(AreYouSureYes, nw::Behaviour)

  nw::Ref<nw::GameObject> savedValue;      // carries saveSensitivityData
  nw::Ref<nw::GameObject> gameController;  // carries FetchAds
  nw::Ref<nw::GameObject> AreYouSureMenu;  // the are-you-sure panel
  bool buttonClicked = false;              // kept for the scenes that set it

  void describe(nw::Describe& d) override;

  virtual void goBackToMenu();
};
