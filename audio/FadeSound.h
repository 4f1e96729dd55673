// The ghost's drain sound: playing from the level start, and moved up and down
// one frame's step at a time by the player's health script.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class FadeSound : public nw::Behaviour {
  NW_TYPE(FadeSound, nw::Behaviour)

  nw::Asset<nw::AudioClip> screenSound;  // the source carries its own clip
  float volume = 0;

  void describe(nw::Describe& d) override;
  void start() override;

  virtual void fadeUp();
  virtual void fadeDown();
  virtual void stopAudio();
};
