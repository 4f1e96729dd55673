// The other wardrobe's door. Nothing taps it; the scene plays its clips, and
// it keeps its tags in step all the same.
#pragma once

#include "interaction/HingedDoor.h"

class openCloseGarderobH : public nw::Behaviour {
  NW_TYPE(openCloseGarderobH, nw::Behaviour)

  bool garderobDoorOpen = false;

  void describe(nw::Describe& d) override;
  void update() override;
  virtual nw::Routine timerDooropen();
  virtual nw::Routine timerDoorclosed();

 private:
  interaction::HingedDoor door_{*this, garderobDoorOpen, false};
};
