// Shows the forest sound's object for 30 seconds each time the player walks in.
// Every entry runs its own timer and the first to run out hides the object, so
// walking in again within the 30 seconds does not make it last longer.
#pragma once

#include "platform/core/core.h"
#include "platform/physics/components.h"

class triggerForestSound : public nw::Behaviour {
  NW_TYPE(triggerForestSound, nw::Behaviour)

  nw::Ref<nw::GameObject> soundHolder;

  void describe(nw::Describe& d) override;
  void start() override {}
  void on_trigger_enter(nw::Collider& other) override;

  virtual nw::Routine soundTimer();
};
