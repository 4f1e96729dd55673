// A leftover maniac script that the scene still names; it does nothing.
#pragma once

#include "platform/core/core.h"

class AIfollow2 : public nw::Behaviour {
  NW_TYPE(AIfollow2, nw::Behaviour)
};
