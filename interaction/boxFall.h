// A box that thuds whenever it lands on the ground (anything tagged "Terrain").
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class boxFall : public nw::Behaviour {
  NW_TYPE(boxFall, nw::Behaviour)

  nw::Asset<nw::AudioClip> boxLjud;

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
};
