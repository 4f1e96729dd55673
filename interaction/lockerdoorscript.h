// A locker door: it loses its tag the first time it opens and is never tagged
// again, so nothing acts on it after that; it only tracks whether it is open.
#pragma once

#include "interaction/HingedDoor.h"

class lockerdoorscript : public nw::Behaviour {
  NW_TYPE(lockerdoorscript, nw::Behaviour)

  bool doorOpen = false;

  void describe(nw::Describe& d) override;
  void update() override;

 private:
  interaction::HingedDoor door_{*this, doorOpen, false};
};
