// Yes of the one-more-chance panel, touch-driven: while its object is active,
// every touch on the screen lets time run and shows whatever the scene hangs
// under playingAdsHolder. The panel itself stays up.
#pragma once

#include "platform/core/core.h"

class PressYesButton : public nw::Behaviour {
  NW_TYPE(PressYesButton, nw::Behaviour)

  nw::Ref<nw::GameObject> playingAdsHolder;

  void describe(nw::Describe& d) override;
  void update() override;
};
