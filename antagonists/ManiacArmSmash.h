// Holds the sound of the maniac's arm smashing; the scene's clips play it.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class ManiacArmSmash : public nw::Behaviour {
  NW_TYPE(ManiacArmSmash, nw::Behaviour)

  nw::Asset<nw::AudioClip> smashSound;

  void describe(nw::Describe& d) override;
};
