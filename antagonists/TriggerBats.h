// The bats scare: the player walking in reveals the bats and removes the
// trigger object the scene names (normally this one, so it fires once).
#pragma once

#include "platform/core/core.h"

class TriggerBats : public nw::Behaviour {
  NW_TYPE(TriggerBats, nw::Behaviour)

  nw::Ref<nw::GameObject> bats;
  nw::Ref<nw::GameObject> triggerHolder;

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
};
