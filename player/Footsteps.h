// The player's step sounds and head bob. The walking animation's events call
// step(), which picks a random clip for the ground under the player; the
// controller tells this script what the ground is and whether he is moving.
#pragma once

#include "platform/anim/anim.h"
#include "platform/audio/components.h"
#include "platform/core/core.h"
#include "player/ClipList.h"

class Footsteps : public nw::Behaviour {
  NW_TYPE(Footsteps, nw::Behaviour)

  ClipList footstepSand;
  ClipList footstepWood;
  ClipList footstepConcrete;
  float walkAudioSpeed = 0;
  bool isWalking = false;
  bool sandWalk = false;
  bool woodWalk = false;
  bool concreteWalk = false;
  nw::Ref<nw::GameObject> headBob;
  bool walkingSand = false;
  bool walkingWood = false;
  bool walkingConcrete = false;

  void describe(nw::Describe& d) override;

  virtual void step();
  virtual void walk();
  virtual void stopwalk();
};
