// Makes the still water sway and the pipe's water run, by moving the texture
// offsets of the two renderers' own materials with game time.
#pragma once

#include "platform/core/core.h"
#include "platform/scene/scene_components.h"

class WaterMovement : public nw::Behaviour {
  NW_TYPE(WaterMovement, nw::Behaviour)

  nw::Ref<nw::MeshRenderer> waterSurface;
  nw::Ref<nw::MeshRenderer> pipeWater;

  void describe(nw::Describe& d) override;
  void update() override;
};
