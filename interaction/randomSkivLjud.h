// Chooses, once per level, which of the four recordings the record plays; the
// number also picks the lock box's combination, which that recording speaks.
#pragma once

#include "platform/core/core.h"

class randomSkivLjud : public nw::Behaviour {
  NW_TYPE(randomSkivLjud, nw::Behaviour)

  nw::Ref<nw::GameObject> skivljud1, skivljud2, skivljud3, skivljud4;
  int number = 0;  // the recording chosen, 1 to 4; 0 until chosen

  void describe(nw::Describe& d) override;
  void start() override;
};
