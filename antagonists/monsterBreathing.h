// The maniac's breathing loop: calm while he patrols, hard while he hunts.
// The latches keep a call made every frame from restarting the loop.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class monsterBreathing : public nw::Behaviour {
  NW_TYPE(monsterBreathing, nw::Behaviour)

  nw::Asset<nw::AudioClip> walkBreath;
  nw::Asset<nw::AudioClip> huntBreath;
  bool walking = false;
  bool hunting = false;

  void describe(nw::Describe& d) override;
  void start() override;
  virtual void Walking();
  virtual void Hunting();
};
