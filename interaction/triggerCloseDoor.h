// A volume that slams a door shut behind the player the first time he walks
// into it, and takes the figure standing there away a second later.
#pragma once

#include "platform/core/core.h"

class triggerCloseDoor : public nw::Behaviour {
  NW_TYPE(triggerCloseDoor, nw::Behaviour)

  nw::Ref<nw::GameObject> door;  // its clip animation holds "doorCloseR"
  nw::Ref<nw::GameObject> Nos;   // removed 1 s after the slam
  bool haveTrigged = false;

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
  virtual nw::Routine destroyNos();
};
