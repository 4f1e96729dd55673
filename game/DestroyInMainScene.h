// An object that belongs to every scene but the first one of the build: there
// it removes itself as soon as it starts.
#pragma once

#include "platform/core/core.h"

class DestroyInMainScene : public nw::Behaviour {
  NW_TYPE(DestroyInMainScene, nw::Behaviour)

  void start() override;
};
