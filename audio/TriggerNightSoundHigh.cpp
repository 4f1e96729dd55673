/*
 * Hands a Player-tagged collider's entry on to the held object's FadeNightSound as a high request;
 * other colliders are ignored.
 */
#include "audio/TriggerNightSoundHigh.h"

#include "audio/FadeNightSound.h"

NW_REGISTER_SCRIPT(TriggerNightSoundHigh)

void TriggerNightSoundHigh::describe(nw::Describe& d) { d.field("nightSoundHolder", nightSoundHolder); }

void TriggerNightSoundHigh::on_trigger_enter(nw::Collider& other) {
  if (!other.game_object().compare_tag("Player")) return;
  nightSoundHolder->get_component<FadeNightSound>()->fadeUp();
}
