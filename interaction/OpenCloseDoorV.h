// An inner door that can swing to either side (an H and a V pair of clips on
// one open flag), and that can be smashed: once its health is gone it breaks,
// loses its tag, collider and stop, and is removed 10 s later.
#pragma once

#include "interaction/HingedDoor.h"
#include "platform/audio/components.h"

class OpenCloseDoorV : public nw::Behaviour {
  NW_TYPE(OpenCloseDoorV, nw::Behaviour)

  bool doorOpen = false;
  float doorHealth = 0;
  bool doorDead = false;
  nw::Ref<nw::GameObject> doorStop;        // hidden when the door is smashed
  nw::Asset<nw::AudioClip> doorDeadLjud;   // the smash

  void describe(nw::Describe& d) override;
  void start() override;
  void update() override;
  virtual nw::Routine timerDooropen();
  virtual nw::Routine timerDoorclosed();
  virtual nw::Routine timerDoorVopen();
  virtual nw::Routine timerDoorVclosed();
  virtual nw::Routine removeDoor();

 private:
  // Its collider stays on while it swings; only smashing takes it away.
  interaction::HingedDoor door_{*this, doorOpen, false};
};
