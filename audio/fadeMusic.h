// A music source driven only by its scene flags (or an animation writing
// them): it fades out to silence while `momHunting` is set, then comes back
// and settles at 0.3 once the flag clears.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class fadeMusic : public nw::Behaviour {
  NW_TYPE(fadeMusic, nw::Behaviour)

  nw::Asset<nw::AudioClip> Music;  // the source carries its own clip
  float volume = 0;
  bool fading = false;
  bool playMusic = false;
  bool musicOn = false;
  bool momHunting = false;
  bool stopFade = false;

  void describe(nw::Describe& d) override;
  void update() override;
};
