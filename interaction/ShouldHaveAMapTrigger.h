// A one-time hint about the map, shown the first time the player walks in.
#pragma once

#include "platform/core/core.h"

class ShouldHaveAMapTrigger : public nw::Behaviour {
  NW_TYPE(ShouldHaveAMapTrigger, nw::Behaviour)

  nw::Ref<nw::GameObject> text;  // carries TextInactivate

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
};
