// A wardrobe door on the OH clips. A wardrobe that has just opened stays
// untagged for 4 s so a second tap cannot slam it shut mid-swing; a closed one
// is ready again after 1 s.
#pragma once

#include "interaction/HingedDoor.h"

class openCloseGarderob : public nw::Behaviour {
  NW_TYPE(openCloseGarderob, nw::Behaviour)

  bool garderobDoorOpen = false;

  void describe(nw::Describe& d) override;
  void update() override;
  virtual nw::Routine timerDooropen();
  virtual nw::Routine timerDoorclosed();

 private:
  interaction::HingedDoor door_{*this, garderobDoorOpen, false};
};
