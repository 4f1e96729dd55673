/*
 * Polls touches in update; each one sets the time scale to 1 and activates playingAdsHolder, so
 * repeats set the same values.
 */
#include "ui/PressYesButton.h"

#include "platform/input/input.h"

NW_REGISTER_SCRIPT(PressYesButton)

void PressYesButton::describe(nw::Describe& d) { d.field("playingAdsHolder", playingAdsHolder); }

void PressYesButton::update() {
  int touches = nw::input(world()).touch_count();
  for (int i = 0; i < touches; ++i) {
    time().set_scale(1);
    playingAdsHolder->set_active(true);
  }
}
