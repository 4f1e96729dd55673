// OK of the network-problem panel, touch-driven: back to the one-more-chance
// panel, leaving the time scale as it is.
#pragma once

#include "platform/core/core.h"

class PressOkNetworkProblemButton : public nw::Behaviour {
  NW_TYPE(PressOkNetworkProblemButton, nw::Behaviour)

  nw::Ref<nw::GameObject> networkProblemMenu;  // the network-problem panel
  nw::Ref<nw::GameObject> OneMoreChanceMenu;   // the one-more-chance panel

  void describe(nw::Describe& d) override;
  void update() override;
};
