// Holds every sound where it is (the quit-game panel) and lets it all go on.
#pragma once

#include "platform/core/core.h"

class StopAllSound : public nw::Behaviour {
  NW_TYPE(StopAllSound, nw::Behaviour)

  void describe(nw::Describe& d) override;
  void start() override {}

  virtual void stopSounds();
  virtual void startSounds();
};
