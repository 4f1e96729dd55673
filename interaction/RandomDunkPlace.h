// Puts the fuel can (bensindunk) at one of its four places.
#pragma once

#include "platform/core/core.h"

class RandomDunkPlace : public nw::Behaviour {
  NW_TYPE(RandomDunkPlace, nw::Behaviour)

  nw::Ref<nw::GameObject> dunkPlace1;
  nw::Ref<nw::GameObject> dunkPlace2;
  nw::Ref<nw::GameObject> dunkPlace3;
  nw::Ref<nw::GameObject> dunkPlace4;
  int number = 0;  // the place drawn, 1 to 4

  void describe(nw::Describe& d) override;
  void start() override;
};
