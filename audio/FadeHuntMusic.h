// The chase music. The health script fades it up while the maniac hunts and
// down afterwards; this script starts the clip from its beginning when a fade
// up first asks for it and stops it once a fade down has made it inaudible.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class FadeHuntMusic : public nw::Behaviour {
  NW_TYPE(FadeHuntMusic, nw::Behaviour)

  nw::Asset<nw::AudioClip> huntingMusic;  // the source carries its own clip
  float volume = 0;
  bool fading = false;
  bool playMusic = false;
  bool musicOn = false;

  void describe(nw::Describe& d) override;
  void update() override;

  virtual void fadeUp();
  virtual void fadeDown();
  virtual void stopAudio();
};
