// Part of the one-more-chance dialog that does nothing: the game has no
// revive. Kept so the scenes that name it load unchanged.
#pragma once

#include "platform/core/core.h"

class GiveLastChanceToPlayer : public nw::Behaviour {
  NW_TYPE(GiveLastChanceToPlayer, nw::Behaviour)

  nw::Ref<nw::GameObject> player;

  void describe(nw::Describe& d) override;
  void start() override {}
  void update() override {}
};
