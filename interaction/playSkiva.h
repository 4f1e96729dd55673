// A scare sound on the record, played when the scene asks (an animation event
// or a control calls SkivLjud).
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class playSkiva : public nw::Behaviour {
  NW_TYPE(playSkiva, nw::Behaviour)

  nw::Asset<nw::AudioClip> scarySound;

  void describe(nw::Describe& d) override;
  virtual void SkivLjud();
};
