#include "player/SaveSensitivityData.h"

NW_REGISTER_SCRIPT(SaveSensitivityData)

void SaveSensitivityData::describe(nw::Describe& d) { d.field("sliderValue", sliderValue); }

void SaveSensitivityData::awake() { world().keep_across_loads(game_object()); }
