// A volume by the washing machine that the level keeps; it does nothing.
#pragma once

#include "platform/core/core.h"

class WashingMashineTrigger : public nw::Behaviour {
  NW_TYPE(WashingMashineTrigger, nw::Behaviour)
};
