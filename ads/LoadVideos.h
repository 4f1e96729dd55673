// Sound back on when its scene starts: full listener volume, not paused.
#pragma once

#include "platform/core/core.h"

class LoadVideos : public nw::Behaviour {
  NW_TYPE(LoadVideos, nw::Behaviour)

  void start() override;
};
