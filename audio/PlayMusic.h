// The in-game music (and, with `fading` set by the ending, the crickets).
// Once it has been faded all the way out it stays out: `gameEnd` blocks every
// later fade up for the rest of the level.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class PlayMusic : public nw::Behaviour {
  NW_TYPE(PlayMusic, nw::Behaviour)

  nw::Asset<nw::AudioClip> screenSound;  // the source carries its own clip
  float volume = 0;
  bool fading = false;
  bool gameEnd = false;

  void describe(nw::Describe& d) override;
  void start() override;
  void update() override;

  virtual void fadeUp();
  virtual void fadeDown();
  virtual void stopAudio();
};
