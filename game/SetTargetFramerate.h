// Runs the game at the display's own rate, without waiting for the vertical
// blank.
#pragma once

#include "platform/core/core.h"

class SetTargetFramerate : public nw::Behaviour {
  NW_TYPE(SetTargetFramerate, nw::Behaviour)

  void start() override;
};
