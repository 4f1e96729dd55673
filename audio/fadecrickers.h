// The crickets: silent at first, then swelling from 7 seconds into the level
// until the source is at full volume.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class fadecrickers : public nw::Behaviour {
  NW_TYPE(fadecrickers, nw::Behaviour)

  float volume = 0;
  bool startFade = false;

  void describe(nw::Describe& d) override;
  void start() override;
  void update() override;

  nw::Routine waitBeforeFade();
};
