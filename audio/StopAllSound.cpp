/*
 * Sets or lifts the pause on the world's sound listener, so one call covers the sounds without
 * touching any single source.
 */
#include "audio/StopAllSound.h"

#include "platform/audio/components.h"

NW_REGISTER_SCRIPT(StopAllSound)

void StopAllSound::describe(nw::Describe& d) {
  d.op("stopSounds", &StopAllSound::stopSounds);
  d.op("startSounds", &StopAllSound::startSounds);
}

void StopAllSound::stopSounds() { nw::sound::set_listener_paused(world(), true); }

void StopAllSound::startSounds() { nw::sound::set_listener_paused(world(), false); }
