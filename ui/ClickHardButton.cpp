#include "ui/ClickHardButton.h"

#include "game/BetweenScenesValues.h"
#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(ClickHardButton)

void ClickHardButton::describe(nw::Describe& d) {
  d.field("difficultyHolder", difficultyHolder).field("difficultyButtons", difficultyButtons);
  d.field("ljudHolder", ljudHolder).field("loadingText", loadingText);
  d.op("clickHard", &ClickHardButton::clickHard);
  d.op("play", &ClickHardButton::play);
}

void ClickHardButton::clickHard() {
  // All three are written, so an earlier game's choice never survives this one.
  // They are set before anything that can fail: a broken sound holder still
  // leaves the choice made.
  BetweenScenesValues::difficultyEasy = false;
  BetweenScenesValues::difficultyMedium = false;
  BetweenScenesValues::difficultyHard = true;
  menus::menu_click(*ljudHolder);
  difficultyButtons->set_active(false);
  loadingText->set_active(true);
  play();
}

void ClickHardButton::play() { world().load_scene("Scene1"); }
