// The look sensitivity while a level runs (the script saveSensitivityData).
// The look script reads it every frame, the options slider writes it, and it
// reaches the preferences store only through SaveData, on the confirmed return
// to the menu. (The file is named for its role: SaveSensitivityData, the
// keeper, differs from this script's name only by case.)
#pragma once

#include "platform/core/core.h"

class saveSensitivityData : public nw::Behaviour {
  NW_TYPE(saveSensitivityData, nw::Behaviour)

  // 150 unless the player changed it; the level start restores the stored value.
  float sliderValue = 150;

  void describe(nw::Describe& d) override;

  // Stores the value truncated toward zero, so 37.8 is kept as 37.
  virtual void SaveData();
};
