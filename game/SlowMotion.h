// Slows the whole game to 0.4 where a scene places it. It never restores the
// time scale itself: the next pause, resume or scene start does.
#pragma once

#include "platform/core/core.h"

class SlowMotion : public nw::Behaviour {
  NW_TYPE(SlowMotion, nw::Behaviour)

  void start() override;
};
