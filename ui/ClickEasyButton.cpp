#include "ui/ClickEasyButton.h"

#include "game/BetweenScenesValues.h"
#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(ClickEasyButton)

void ClickEasyButton::describe(nw::Describe& d) {
  d.field("difficultyHolder", difficultyHolder).field("difficultyButtons", difficultyButtons);
  d.field("ljudHolder", ljudHolder).field("loadingText", loadingText);
  d.op("clickEasy", &ClickEasyButton::clickEasy);
  d.op("play", &ClickEasyButton::play);
}

void ClickEasyButton::clickEasy() {
  // All three are written, so an earlier game's choice never survives this one.
  // They are set before anything that can fail: a broken sound holder still
  // leaves the choice made.
  BetweenScenesValues::difficultyEasy = true;
  BetweenScenesValues::difficultyMedium = false;
  BetweenScenesValues::difficultyHard = false;
  menus::menu_click(*ljudHolder);
  difficultyButtons->set_active(false);
  loadingText->set_active(true);
  play();
}

void ClickEasyButton::play() { world().load_scene("Scene1"); }
