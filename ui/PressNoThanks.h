// An empty leftover of the one-more-chance dialog, kept so the scenes that
// name it load unchanged. The working No thanks is PressNoThanksButton.
#pragma once

#include "platform/core/core.h"

class PressNoThanks : public nw::Behaviour {
  NW_TYPE(PressNoThanks, nw::Behaviour)

  void start() override {}
  void update() override {}
};
