// A cabinet door hinged at the side, moved by the scene's clips.
#pragma once

#include "interaction/HingedDoor.h"

class openCloseCabinetH : public nw::Behaviour {
  NW_TYPE(openCloseCabinetH, nw::Behaviour)

  bool cabinetDoorOpen = false;

  void describe(nw::Describe& d) override;
  void update() override;
  virtual nw::Routine timerDooropen();
  virtual nw::Routine timerDoorclosed();

 private:
  interaction::HingedDoor door_{*this, cabinetDoorOpen, false};
};
