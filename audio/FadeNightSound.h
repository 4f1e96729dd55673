// The night ambience. It rises slowly to 0.4 when the level starts; after that
// the two kinds of trigger move it between 0.4 (open forest) and 0.15 (near the
// house). A pending low request cancels a pending high one.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class FadeNightSound : public nw::Behaviour {
  NW_TYPE(FadeNightSound, nw::Behaviour)

  nw::Asset<nw::AudioClip> nightSound;  // the source carries its own clip and plays by itself
  float volume = 0;
  bool fading = false;
  bool soundLow = false;
  bool soundHigh = false;
  bool gameStart = false;

  void describe(nw::Describe& d) override;
  void start() override;
  void update() override;

  virtual void fadeUp();
  virtual void fadeDown();
  virtual void stopAudio();
};
