/*
 * Plays the ending as one routine begun at start: black at 8 s, the end text at 8 + 1 = 9 s, the
 * Menu scene at 9 + 9 = 18 s.
 */
#include "game/startEndScene.h"

NW_REGISTER_SCRIPT(startEndScene)

void startEndScene::describe(nw::Describe& d) {
  d.field("blackScreenEnd", blackScreenEnd).field("theEndText", theEndText).field("fadeBlackSpeed", fadeBlackSpeed);
}

void startEndScene::start() { start_routine(ending(), "ending"); }

nw::Routine startEndScene::ending() {
  co_await nw::wait_seconds(8);
  blackScreenEnd->set_active(true);
  co_await nw::wait_seconds(1);
  theEndText->set_active(true);
  co_await nw::wait_seconds(9);
  world().load_scene("Menu");
}
