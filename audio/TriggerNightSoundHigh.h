// Walking into open forest: asks the night ambience to rise back to 0.4.
#pragma once

#include "platform/core/core.h"
#include "platform/physics/components.h"

class TriggerNightSoundHigh : public nw::Behaviour {
  NW_TYPE(TriggerNightSoundHigh, nw::Behaviour)

  nw::Ref<nw::GameObject> nightSoundHolder;

  void describe(nw::Describe& d) override;
  void start() override {}
  void on_trigger_enter(nw::Collider& other) override;
};
