// Keeps its own object alive across scene loads. Its class-wide value is kept
// for scenes that name it; nothing reads it.
#pragma once

#include "platform/core/core.h"

class SaveSensitivityData : public nw::Behaviour {
  NW_TYPE(SaveSensitivityData, nw::Behaviour)

  static inline float sliderValue = 0;

  void describe(nw::Describe& d) override;
  void awake() override;
};
