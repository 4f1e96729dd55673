// An OH door (cellar and house doors that swing with the OH clips). While it
// swings it has no tag and no collider, so a tap passes through it to what lies
// behind, and the maniac's door ray does not see it.
#pragma once

#include "interaction/HingedDoor.h"

class OpenCloseDoors : public nw::Behaviour {
  NW_TYPE(OpenCloseDoors, nw::Behaviour)

  bool DoorOpen = false;

  void describe(nw::Describe& d) override;
  void update() override;
  virtual nw::Routine timerDooropen();
  virtual nw::Routine timerDoorclosed();

 private:
  interaction::HingedDoor door_{*this, DoorOpen, true};
};
