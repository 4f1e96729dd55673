// The nodding-head scare: the player walking in starts the head's "NosHead"
// clip with the scary sting, and the trigger object the scene names is removed.
#pragma once

#include "platform/core/core.h"

class triggerNosHead : public nw::Behaviour {
  NW_TYPE(triggerNosHead, nw::Behaviour)

  nw::Ref<nw::GameObject> nosHead;
  nw::Ref<nw::GameObject> trigger;
  nw::Ref<nw::GameObject> soundHolder;  // carries the level's soundEffects

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
};
