// Shows one of three prepared key placements, so the keys lie elsewhere from
// game to game.
#pragma once

#include "platform/core/core.h"

class RandomKeyPlace : public nw::Behaviour {
  NW_TYPE(RandomKeyPlace, nw::Behaviour)

  nw::Ref<nw::GameObject> keyPlace1;
  nw::Ref<nw::GameObject> keyPlace2;
  nw::Ref<nw::GameObject> keyPlace3;
  int number = 0;  // the place drawn, 1 to 3

  void describe(nw::Describe& d) override;
  void start() override;
};
