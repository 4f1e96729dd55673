/*
 * Switches one AudioSource between two breath clips and passes hitPlayer on to the AIfollow on
 * mom. Loading the slow clip in start plays nothing, so the first breath waits for an op call.
 * There is no latch: each call to a breath op sets its clip and plays it again.
 */
#include "antagonists/maniacBreath.h"

#include "antagonists/AIfollow.h"

NW_REGISTER_SCRIPT(maniacBreath)

void maniacBreath::describe(nw::Describe& d) {
  d.field("mom", mom).field("breathSlow", breathSlow).field("breathFast", breathFast);
  d.op("maniacBreathSlow", &maniacBreath::maniacBreathSlow);
  d.op("maniacBreathFast", &maniacBreath::maniacBreathFast);
  d.op("stopAudio", &maniacBreath::stopAudio);
  d.op("hitPlayer", &maniacBreath::hitPlayer);
}

void maniacBreath::start() { get_component<nw::AudioSource>()->set_clip(breathSlow); }

void maniacBreath::maniacBreathSlow() {
  nw::AudioSource& source = get_component<nw::AudioSource>().checked();
  source.set_clip(breathSlow);
  source.play();
}

void maniacBreath::maniacBreathFast() {
  nw::AudioSource& source = get_component<nw::AudioSource>().checked();
  source.set_clip(breathFast);
  source.play();
}

// The clips still call it; the breath simply runs out by itself.
void maniacBreath::stopAudio() {}

// Requires mom to be set and to carry an AIfollow.
void maniacBreath::hitPlayer() { mom->get_component<AIfollow>()->givePlayerDamage(); }
