// One of the maniac's eyes: a sight line along the eye's forward direction.
// Seeing the player alerts the maniac; losing him is the maniac's own
// countdown, so the eye never takes the alert back.
#pragma once

#include "platform/core/core.h"

class EnemyEye : public nw::Behaviour {
  NW_TYPE(EnemyEye, nw::Behaviour)

  nw::Ref<nw::GameObject> seePlayerAlarm;  // carries the AIfollow to alert
  bool robotIsDead = false;                // a dead eye reports nothing

  void describe(nw::Describe& d) override;
  void update() override;
};
