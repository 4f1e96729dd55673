/*
 * Switches the held object on when a Player-tagged collider enters and leaves switching it off to
 * a routine that waits 30 seconds.
 */
#include "audio/triggerForestSound.h"

NW_REGISTER_SCRIPT(triggerForestSound)

void triggerForestSound::describe(nw::Describe& d) {
  d.field("soundHolder", soundHolder);
  d.op("soundTimer", &triggerForestSound::soundTimer);
}

void triggerForestSound::on_trigger_enter(nw::Collider& other) {
  if (!other.game_object().compare_tag("Player")) return;
  soundHolder->set_active(true);
  start_routine(soundTimer(), "soundTimer");
}

nw::Routine triggerForestSound::soundTimer() {
  co_await nw::wait_seconds(30);
  soundHolder->set_active(false);
}
