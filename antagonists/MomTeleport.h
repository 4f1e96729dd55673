// A relocation trigger: a player walking in while the maniac has not noticed
// him moves the maniac to a set point, so he turns up where the player goes
// next. During a chase it does nothing, and it stays armed for later.
#pragma once

#include "platform/core/core.h"

class MomTeleport : public nw::Behaviour {
  NW_TYPE(MomTeleport, nw::Behaviour)

  nw::Ref<nw::GameObject> mom;  // the maniac, with his AIfollow
  nw::Ref<nw::Transform> teleportPoint;

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
};
