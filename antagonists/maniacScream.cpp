/*
 * Plays two sounds through the one AudioSource on this object and forwards hitPlayer to the
 * AIfollow on mom. Because the source is shared, a later call replaces the clip an earlier one
 * set.
 */
#include "antagonists/maniacScream.h"

#include "antagonists/AIfollow.h"

NW_REGISTER_SCRIPT(maniacScream)

void maniacScream::describe(nw::Describe& d) {
  d.field("mom", mom).field("seePlayerSound", seePlayerSound).field("scream", scream);
  d.op("maniacSeePlayer", &maniacScream::maniacSeePlayer);
  d.op("ManiacScream", &maniacScream::ManiacScream);
  d.op("hitPlayer", &maniacScream::hitPlayer);
}

void maniacScream::maniacSeePlayer() {
  nw::AudioSource& source = get_component<nw::AudioSource>().checked();
  source.set_clip(seePlayerSound);
  source.play();
}

void maniacScream::ManiacScream() {
  nw::AudioSource& source = get_component<nw::AudioSource>().checked();
  source.set_clip(scream);
  source.play();
}

// Any range check is left to givePlayerDamage; nothing is tested here.
void maniacScream::hitPlayer() { mom->get_component<AIfollow>()->givePlayerDamage(); }
