// Takes the flying head away 4 s after this object first shows, wherever the
// player is by then.
#pragma once

#include "platform/core/core.h"

class selfDestructMomFly : public nw::Behaviour {
  NW_TYPE(selfDestructMomFly, nw::Behaviour)

  nw::Ref<nw::GameObject> head;

  void describe(nw::Describe& d) override;
  void start() override;

 private:
  nw::Routine removeAfterDelay();
};
