/*
 * Waits 7 seconds in a routine, then sets startFade, which lets update add a volume step every
 * frame; the flag stays set afterwards.
 */
#include "audio/fadecrickers.h"

#include "audio/volume_step.h"

NW_REGISTER_SCRIPT(fadecrickers)

void fadecrickers::describe(nw::Describe& d) { d.field("volume", volume).field("startFade", startFade); }

void fadecrickers::start() { start_routine(waitBeforeFade(), "waitBeforeFade"); }

nw::Routine fadecrickers::waitBeforeFade() {
  co_await nw::wait_seconds(7);
  startFade = true;
}

void fadecrickers::update() {
  if (startFade) audio_fade::step_volume(*this, audio_fade::own_source(*this), 0.2f);
}
