#include "player/SaveSensitivityData.h"

NW_REGISTER_SCRIPT(SaveSensitivityData)

void SaveSensitivityData::describe(nw::Describe& d) { d.field("sliderValue", sliderValue); }

void SaveSensitivityData::awake() {
  // Every menu load brings another keeper; one is enough, and the copies
  // would pile up over a long evening of play.
  if (world().another_survivor_has<SaveSensitivityData>(*this)) {
    world().destroy(game_object());
    return;
  }
  world().keep_across_loads(game_object());
}
