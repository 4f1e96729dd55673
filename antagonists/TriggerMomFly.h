// A one-shot scare: the player walking in reveals the flying head, and the
// trigger removes itself so it never fires again.
#pragma once

#include "platform/core/core.h"

class TriggerMomFly : public nw::Behaviour {
  NW_TYPE(TriggerMomFly, nw::Behaviour)

  nw::Ref<nw::GameObject> momFly;

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
};
