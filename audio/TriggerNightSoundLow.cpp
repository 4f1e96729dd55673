/*
 * Hands a Player-tagged collider's entry on to the held object's FadeNightSound as a low request;
 * other colliders are ignored.
 */
#include "audio/TriggerNightSoundLow.h"

#include "audio/FadeNightSound.h"

NW_REGISTER_SCRIPT(TriggerNightSoundLow)

void TriggerNightSoundLow::describe(nw::Describe& d) { d.field("nightSoundHolder", nightSoundHolder); }

void TriggerNightSoundLow::on_trigger_enter(nw::Collider& other) {
  if (!other.game_object().compare_tag("Player")) return;
  nightSoundHolder->get_component<FadeNightSound>()->fadeDown();
}
