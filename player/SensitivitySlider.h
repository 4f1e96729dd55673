// The options menu's sensitivity slider: shows the holder's sensitivity when
// the menu is first opened, and copies every drag into the holder, so the look
// rate changes while the player drags.
#pragma once

#include "platform/core/core.h"
#include "platform/ui/ui.h"

class SensitivitySlider : public nw::Behaviour {
  NW_TYPE(SensitivitySlider, nw::Behaviour)

  float hSliderValue = 0;
  nw::Ref<nw::Slider> slider;
  nw::Ref<nw::GameObject> savedValue;

  void describe(nw::Describe& d) override;
  void start() override;

  // Bound to the slider's value-changed event in the scene.
  virtual void DragSlider(float value);
};
