// Pushing the wooden box off the floor hatch by standing at it; the hatch can
// then be tapped open.
#pragma once

#include "platform/core/core.h"

class PushWoodenBox : public nw::Behaviour {
  NW_TYPE(PushWoodenBox, nw::Behaviour)

  nw::Ref<nw::GameObject> woodenBox;    // has the clip "WoodenBox"
  nw::Ref<nw::GameObject> pushHand;
  nw::Ref<nw::GameObject> boxTrigger;   // the box's volume
  nw::Ref<nw::GameObject> golvlucka;    // the floor hatch
  nw::Ref<nw::GameObject> soundHolder;  // carries soundEffects

  void describe(nw::Describe& d) override;
  void update() override;
};
