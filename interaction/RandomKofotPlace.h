// Puts the crowbar (kofot) at one of its three places.
#pragma once

#include "platform/core/core.h"

class RandomKofotPlace : public nw::Behaviour {
  NW_TYPE(RandomKofotPlace, nw::Behaviour)

  nw::Ref<nw::GameObject> kofotPlace1;
  nw::Ref<nw::GameObject> kofotPlace2;
  nw::Ref<nw::GameObject> kofotPlace3;
  int number = 0;  // the place drawn, 1 to 3

  void describe(nw::Describe& d) override;
  void start() override;
};
