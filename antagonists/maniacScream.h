// Sounds on the maniac's animated model: the roar when he first sees the
// player, the scream his clips call, and the blow's hit, which his attack clip
// calls as an animation event and which lands only if the player is close.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class maniacScream : public nw::Behaviour {
  NW_TYPE(maniacScream, nw::Behaviour)

  nw::Ref<nw::GameObject> mom;  // the maniac, with his AIfollow
  nw::Asset<nw::AudioClip> seePlayerSound;
  nw::Asset<nw::AudioClip> scream;

  void describe(nw::Describe& d) override;
  void start() override {}
  void update() override {}
  virtual void maniacSeePlayer();
  virtual void ManiacScream();
  virtual void hitPlayer();
};
