/*
 * Starts the music with the level and fades it one step per call, or by itself from update while
 * `fading` is set.
 */
#include "audio/PlayMusic.h"

#include "audio/volume_step.h"

NW_REGISTER_SCRIPT(PlayMusic)

void PlayMusic::describe(nw::Describe& d) {
  d.field("screenSound", screenSound).field("volume", volume).field("fading", fading).field("gameEnd", gameEnd);
  d.op("fadeUp", &PlayMusic::fadeUp);
  d.op("fadeDown", &PlayMusic::fadeDown);
  d.op("stopAudio", &PlayMusic::stopAudio);
}

void PlayMusic::start() { audio_fade::own_source(*this).play(); }

void PlayMusic::update() {
  if (fading) fadeDown();
}

void PlayMusic::fadeUp() {
  // Both directions move at 0.2 per second, so a fade up in the same frame would undo the step of
  // a running fade out and keep it from ending.
  if (fading || gameEnd) return;
  audio_fade::step_volume(*this, audio_fade::own_source(*this), 0.2f);
}

void PlayMusic::fadeDown() {
  nw::AudioSource& source = audio_fade::own_source(*this);
  audio_fade::step_volume(*this, source, -0.2f);
  if (source.volume() <= 0) {
    source.set_volume(0);
    fading = false;
    gameEnd = true;
  }
}

void PlayMusic::stopAudio() { audio_fade::own_source(*this).stop(); }
