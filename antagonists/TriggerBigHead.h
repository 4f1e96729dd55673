// The big head's trigger, named by the scene but never given a scare; it does nothing.
#pragma once

#include "platform/core/core.h"

class TriggerBigHead : public nw::Behaviour {
  NW_TYPE(TriggerBigHead, nw::Behaviour)
};
