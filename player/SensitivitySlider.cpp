#include "player/SensitivitySlider.h"

#include "game/BetweenScenesValues.h"
#include "player/SensitivityHolder.h"

NW_REGISTER_SCRIPT(SensitivitySlider)

void SensitivitySlider::describe(nw::Describe& d) {
  d.field("hSliderValue", hSliderValue).field("slider", slider).field("savedValue", savedValue);
  d.op("DragSlider", &SensitivitySlider::DragSlider);
}

void SensitivitySlider::start() {
  nw::Prefs& prefs = world().prefs();
  const int stored = prefs.get_int(prefkeys::kSensitivity);
  if (stored != 0) {
    hSliderValue = static_cast<float>(stored);
  } else {
    // First time the options are opened: the default becomes the stored value.
    prefs.set_int(prefkeys::kSensitivity, 150);
    hSliderValue = 150;
  }
  // The slider shows the holder's value, which the level start already restored;
  // with the value-changed binding this writes the same value back.
  slider->set_value(savedValue->get_component<saveSensitivityData>()->sliderValue);
}

void SensitivitySlider::DragSlider(float value) {
  savedValue->get_component<saveSensitivityData>()->sliderValue = value;
  hSliderValue = value;
}
