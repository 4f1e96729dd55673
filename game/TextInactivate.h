// The slide-down notice ("you need fuel", "you need a map"): shown by another
// script, it slides down for three seconds of game time, hides itself and
// goes back to where it starts, ready for the next showing.
#pragma once

#include "platform/core/core.h"

class TextInactivate : public nw::Behaviour {
  NW_TYPE(TextInactivate, nw::Behaviour)

  bool travelDown = false;
  float timer = 3.0f;

  void describe(nw::Describe& d) override;
  void on_enable() override;
  void update() override;

  // Shows a notice object and sets it sliding: what the devices and the map
  // do with their hints. A hint without the notice script ends the step.
  static void show(nw::GameObject& notice);
};
