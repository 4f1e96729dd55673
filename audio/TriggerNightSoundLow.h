// Walking up to the house: asks the night ambience to sink to 0.15.
#pragma once

#include "platform/core/core.h"
#include "platform/physics/components.h"

class TriggerNightSoundLow : public nw::Behaviour {
  NW_TYPE(TriggerNightSoundLow, nw::Behaviour)

  nw::Ref<nw::GameObject> nightSoundHolder;

  void describe(nw::Describe& d) override;
  void start() override {}
  void on_trigger_enter(nw::Collider& other) override;
};
