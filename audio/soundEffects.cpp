/*
 * Maps each named operation to one clip field and plays that clip through a shared helper. The
 * operations are registered under their names in describe, beside the clip fields, so a new effect
 * needs a field, a method and an entry for both there. No state is kept between calls.
 */
#include "audio/soundEffects.h"

NW_REGISTER_SCRIPT(soundEffects)

void soundEffects::describe(nw::Describe& d) {
  d.field("knappSkivspelare", knappSkivspelare).field("clickMapOpen", clickMapOpen).field("clickMapClose", clickMapClose);
  d.field("boxMove", boxMove).field("lockedBox", lockedBox).field("boxBreak", boxBreak);
  d.field("lockBoxOpen", lockBoxOpen).field("kistaOpen", kistaOpen).field("soundScary", soundScary);
  d.op("skivspelarknapp", &soundEffects::skivspelarknapp);
  d.op("mapOpen", &soundEffects::mapOpen);
  d.op("mapClose", &soundEffects::mapClose);
  d.op("moveBox", &soundEffects::moveBox);
  d.op("boxLocked", &soundEffects::boxLocked);
  d.op("breakBox", &soundEffects::breakBox);
  d.op("openLockBox", &soundEffects::openLockBox);
  d.op("openKista", &soundEffects::openKista);
  d.op("scarySound", &soundEffects::scarySound);
}

// The position is read at the moment of the call, so the sound starts where this object stands
// then. No source on the object itself is used.
void soundEffects::playHere(const nw::Asset<nw::AudioClip>& clip) {
  nw::sound::play_clip_at_point(world(), clip, transform().position());
}

void soundEffects::skivspelarknapp() { playHere(knappSkivspelare); }
void soundEffects::mapOpen() { playHere(clickMapOpen); }
void soundEffects::mapClose() { playHere(clickMapClose); }
void soundEffects::moveBox() { playHere(boxMove); }
void soundEffects::boxLocked() { playHere(lockedBox); }
void soundEffects::breakBox() { playHere(boxBreak); }
void soundEffects::openLockBox() { playHere(lockBoxOpen); }
void soundEffects::openKista() { playHere(kistaOpen); }
void soundEffects::scarySound() { playHere(soundScary); }
