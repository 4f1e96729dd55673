// A second kind of eye that was never wired up; the scene names it, it does nothing.
#pragma once

#include "platform/core/core.h"

class EnemyEye2 : public nw::Behaviour {
  NW_TYPE(EnemyEye2, nw::Behaviour)
};
