/*
 * Switches one AudioSource between two breathing clips, with walking and hunting recording which
 * was started last. Both begin false, so the first call to either method gets through.
 */
#include "antagonists/monsterBreathing.h"

NW_REGISTER_SCRIPT(monsterBreathing)

void monsterBreathing::describe(nw::Describe& d) {
  d.field("walkBreath", walkBreath).field("huntBreath", huntBreath).field("walking", walking).field("hunting", hunting);
  d.op("Walking", &monsterBreathing::Walking).op("Hunting", &monsterBreathing::Hunting);
}

void monsterBreathing::start() {
  // Loaded but silent: the first Walking or Hunting starts the loop.
  get_component<nw::AudioSource>()->set_clip(walkBreath);
}

void monsterBreathing::Walking() {
  if (walking) return;
  nw::AudioSource& source = get_component<nw::AudioSource>().checked();
  source.set_clip(walkBreath);
  source.play();
  walking = true;
  // Each method must clear the other's latch, or switching back would return early and leave the
  // wrong clip on the source.
  hunting = false;
}

void monsterBreathing::Hunting() {
  if (hunting) return;
  nw::AudioSource& source = get_component<nw::AudioSource>().checked();
  source.set_clip(huntBreath);
  source.play();
  walking = false;
  hunting = true;
}
