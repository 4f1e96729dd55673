// After every scene load while its object exists: time runs again at normal
// speed and the listener is at full volume, whatever the scene left was doing.
#pragma once

#include "platform/core/core.h"

class PlayVideoAds : public nw::Behaviour {
  NW_TYPE(PlayVideoAds, nw::Behaviour)

  void awake() override;
};
