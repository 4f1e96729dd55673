// The volume around the record player (skivspelare): its hand icon shows while the player is inside.
#pragma once

#include "platform/core/core.h"

class TriggerSkivspelare : public nw::Behaviour {
  NW_TYPE(TriggerSkivspelare, nw::Behaviour)

  nw::Ref<nw::GameObject> pushHand;

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
  void on_trigger_exit(nw::Collider& other) override;
};
