// A counter the scene keeps beside the key counter; it counts nothing.
#pragma once

#include "platform/core/core.h"

class CountBooks : public nw::Behaviour {
  NW_TYPE(CountBooks, nw::Behaviour)
};
