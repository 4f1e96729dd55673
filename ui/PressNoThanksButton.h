// No thanks of the one-more-chance panel, touch-driven: the player gives up,
// is marked dead (so the maniac stops attacking him) and the panel goes. A
// scene can lock it with lockButton, and then no touch does anything.
#pragma once

#include "platform/core/core.h"

class PressNoThanksButton : public nw::Behaviour {
  NW_TYPE(PressNoThanksButton, nw::Behaviour)

  nw::Ref<nw::GameObject> player;             // carries PlayerHealth
  nw::Ref<nw::GameObject> oneMoreChanceMenu;  // the one-more-chance panel
  bool lockButton = false;

  void describe(nw::Describe& d) override;
  void update() override;
};
