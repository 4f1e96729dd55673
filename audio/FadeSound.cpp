/*
 * Starts its source once and from then on changes only the volume. Nothing here runs per frame, so
 * a fade lasts just as long as the caller keeps calling, and at volume 0 the source still plays.
 */
#include "audio/FadeSound.h"

#include "audio/volume_step.h"

NW_REGISTER_SCRIPT(FadeSound)

void FadeSound::describe(nw::Describe& d) {
  d.field("screenSound", screenSound).field("volume", volume);
  d.op("fadeUp", &FadeSound::fadeUp);
  d.op("fadeDown", &FadeSound::fadeDown);
  d.op("stopAudio", &FadeSound::stopAudio);
}

void FadeSound::start() { audio_fade::own_source(*this).play(); }

void FadeSound::fadeUp() { audio_fade::step_volume(*this, audio_fade::own_source(*this), 0.2f); }

void FadeSound::fadeDown() { audio_fade::step_volume(*this, audio_fade::own_source(*this), -0.2f); }

void FadeSound::stopAudio() { audio_fade::own_source(*this).stop(); }
