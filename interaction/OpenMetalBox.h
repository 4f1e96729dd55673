// Forcing the metal box by standing at it: with the crowbar it breaks open for
// good; without, it refuses on every touch and keeps its icon.
#pragma once

#include "platform/core/core.h"

class OpenMetalBox : public nw::Behaviour {
  NW_TYPE(OpenMetalBox, nw::Behaviour)

  nw::Ref<nw::GameObject> metalBox;         // has the clip "MetalBox"
  nw::Ref<nw::GameObject> pushHand;
  nw::Ref<nw::GameObject> crowBarHolder;    // carries PickUpObject
  nw::Ref<nw::GameObject> metalBoxTrigger;  // the box's volume
  nw::Ref<nw::GameObject> text;             // the "it's locked" notice
  nw::Ref<nw::GameObject> soundHolder;      // carries soundEffects

  void describe(nw::Describe& d) override;
  void update() override;
};
