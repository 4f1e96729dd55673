// The menu's click: every menu button plays it first, over whatever its
// source is already playing, so quick double taps both click.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class soundEffectsMenu : public nw::Behaviour {
  NW_TYPE(soundEffectsMenu, nw::Behaviour)

  nw::Asset<nw::AudioClip> knappLjud;

  void describe(nw::Describe& d) override;
  void start() override {}

  virtual void buttonClick();
};
