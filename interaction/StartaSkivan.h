// Playing the record by standing at the record player. It keeps its icon and
// volume: a finger kept on the screen asks for a play every frame, so a new
// play starts as soon as the last one ends.
#pragma once

#include "platform/core/core.h"

class StartaSkivan : public nw::Behaviour {
  NW_TYPE(StartaSkivan, nw::Behaviour)

  nw::Ref<nw::GameObject> text;             // the "no power" notice
  nw::Ref<nw::GameObject> generatorActive;  // carries OpenDoor
  nw::Ref<nw::GameObject> soundholder;      // carries soundEffects

  void describe(nw::Describe& d) override;
  void update() override;
};
