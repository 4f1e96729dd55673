// A cabinet door hinged at the side, moved by the scene's clips.
#pragma once

#include "interaction/HingedDoor.h"

class openCloseCabinetH : public nw::Behaviour {
  NW_TYPE(openCloseCabinetH, nw::Behaviour)

  bool cabinetDoorOpen = false;

  void describe(nw::Describe& d) override;
  void update() override;
  nw::Routine timerDooropen();
  nw::Routine timerDoorclosed();

 private:
  interaction::HingedDoor door_{*this, cabinetDoorOpen, false};
};
