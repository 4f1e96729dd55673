#include "player/SensitivityHolder.h"

#include <cmath>
#include <limits>

#include "game/BetweenScenesValues.h"

NW_REGISTER_SCRIPT(saveSensitivityData)

void saveSensitivityData::describe(nw::Describe& d) {
  d.field("sliderValue", sliderValue);
  d.op("SaveData", &saveSensitivityData::SaveData);
}

void saveSensitivityData::SaveData() {
  // Truncation toward zero; a value outside the integer range (a broken scene)
  // is stored at the nearest end instead of as undefined garbage.
  int stored = 0;
  if (std::isnan(sliderValue)) stored = 0;
  else if (sliderValue >= static_cast<float>(std::numeric_limits<int>::max())) stored = std::numeric_limits<int>::max();
  else if (sliderValue <= static_cast<float>(std::numeric_limits<int>::min())) stored = std::numeric_limits<int>::min();
  else stored = static_cast<int>(sliderValue);
  world().prefs().set_int(prefkeys::kSensitivity, stored);
}
