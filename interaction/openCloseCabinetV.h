// A cabinet door hinged at the top or bottom, moved by the scene's clips.
#pragma once

#include "interaction/HingedDoor.h"

class openCloseCabinetV : public nw::Behaviour {
  NW_TYPE(openCloseCabinetV, nw::Behaviour)

  bool cabinetDoorOpen = false;

  void describe(nw::Describe& d) override;
  void update() override;
  virtual nw::Routine timerDooropen();
  virtual nw::Routine timerDoorclosed();

 private:
  interaction::HingedDoor door_{*this, cabinetDoorOpen, false};
};
