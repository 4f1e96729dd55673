// Breathing on the maniac's animated model, driven only by his clips' events;
// like maniacScream it also forwards the blow's hit to the maniac.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class maniacBreath : public nw::Behaviour {
  NW_TYPE(maniacBreath, nw::Behaviour)

  nw::Ref<nw::GameObject> mom;  // the maniac, with his AIfollow
  nw::Asset<nw::AudioClip> breathSlow;
  nw::Asset<nw::AudioClip> breathFast;

  void describe(nw::Describe& d) override;
  void start() override;
  virtual void maniacBreathSlow();
  virtual void maniacBreathFast();
  virtual void stopAudio();
  virtual void hitPlayer();
};
