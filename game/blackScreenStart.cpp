/*
 * Start launches one routine that waits, runs Fade as a nested routine and resumes only once that
 * has ended, then hands the controls to the player with no further wait between the steps.
 */
#include "game/blackScreenStart.h"

#include "ui/PressOptionButton.h"
#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(blackScreenStart)

void blackScreenStart::describe(nw::Describe& d) {
  d.field("fadeTextSpeed", fadeTextSpeed).field("joystick", joystick).field("mapButton", mapButton);
  d.field("optionButton", optionButton).field("swipe", swipe).field("blackScreen", blackScreen);
}

void blackScreenStart::start() { start_routine(intro(), "intro"); }

nw::Routine blackScreenStart::intro() {
  co_await nw::wait_seconds(4);
  co_await nw::wait_for(start_routine(Fade(1, 0, 2), "Fade"));
  menus::script_on(*mapButton, "pressMapButton").set_enabled(true);
  optionButton->get_component<PressOptionButton>()->set_enabled(true);
  swipe->set_active(true);
  blackScreen->set_active(false);
}

nw::Routine blackScreenStart::Fade(float, float, float) {
  float t = 0;
  // fadeTextSpeed has to be above 0: at its default of 0, t stays at 0, the loop goes on forever
  // and intro never reaches the hand-over.
  while (t < 1) {
    t += time().delta() * fadeTextSpeed;
    co_await nw::next_frame();
  }
}
