#include "ui/ClickMediumButton.h"

#include "game/BetweenScenesValues.h"
#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(ClickMediumButton)

void ClickMediumButton::describe(nw::Describe& d) {
  d.field("difficultyHolder", difficultyHolder).field("difficultyButtons", difficultyButtons);
  d.field("ljudHolder", ljudHolder).field("loadingText", loadingText);
  d.op("clickMedium", &ClickMediumButton::clickMedium);
  d.op("play", &ClickMediumButton::play);
}

void ClickMediumButton::clickMedium() {
  // All three are written, so an earlier game's choice never survives this one.
  // They are set before anything that can fail: a broken sound holder still
  // leaves the choice made.
  BetweenScenesValues::difficultyEasy = false;
  BetweenScenesValues::difficultyMedium = true;
  BetweenScenesValues::difficultyHard = false;
  menus::menu_click(*ljudHolder);
  difficultyButtons->set_active(false);
  loadingText->set_active(true);
  play();
}

void ClickMediumButton::play() { world().load_scene("Scene1"); }
