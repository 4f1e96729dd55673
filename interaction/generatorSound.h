// The generator's sound object: a start-up roar, then two seconds later the
// running sound, which is the audio source's own clip (looping as the scene
// sets the source).
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class generatorSound : public nw::Behaviour {
  NW_TYPE(generatorSound, nw::Behaviour)

  nw::Asset<nw::AudioClip> generatorStart;
  nw::Asset<nw::AudioClip> generatorRun;  // the source's own clip does the running

  void describe(nw::Describe& d) override;

  virtual void startGen();
  virtual void runGen();
  virtual nw::Routine genTimer();
};
