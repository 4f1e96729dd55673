// An empty advert script, kept so the scenes that name it load unchanged.
#pragma once

#include "platform/core/core.h"

class ShowAds : public nw::Behaviour {
  NW_TYPE(ShowAds, nw::Behaviour)
};
