// An ordinary door on the "doorOpenR"/"doorCloseR" clips, which both the tap
// dispatcher and the maniac play. It sounds at the door itself as it starts to
// swing, and has no tag and no collider until it is ready again.
#pragma once

#include "interaction/HingedDoor.h"
#include "platform/audio/components.h"

class OpenCloseOldDoor : public nw::Behaviour {
  NW_TYPE(OpenCloseOldDoor, nw::Behaviour)

  bool DoorOpen = false;
  nw::Asset<nw::AudioClip> open;   // heard at the door as it opens
  nw::Asset<nw::AudioClip> close;  // heard at the door as it closes

  void describe(nw::Describe& d) override;
  void update() override;
  virtual nw::Routine timerDooropen();
  virtual nw::Routine timerDoorclosed();

 private:
  interaction::HingedDoor door_{*this, DoorOpen, true};
};
