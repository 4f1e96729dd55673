/*
 * Splits the fade from the playback. The fade operations change the volume and the playMusic
 * request, and update turns a change of that request into one play or stop, with musicOn
 * remembering which was done last.
 */
#include "audio/FadeHuntMusic.h"

#include "audio/volume_step.h"

NW_REGISTER_SCRIPT(FadeHuntMusic)

void FadeHuntMusic::describe(nw::Describe& d) {
  d.field("huntingMusic", huntingMusic).field("volume", volume).field("fading", fading);
  d.field("playMusic", playMusic).field("musicOn", musicOn);
  d.op("fadeUp", &FadeHuntMusic::fadeUp);
  d.op("fadeDown", &FadeHuntMusic::fadeDown);
  d.op("stopAudio", &FadeHuntMusic::stopAudio);
}

void FadeHuntMusic::update() {
  if (playMusic && !musicOn) {
    musicOn = true;
    // A new hunt starts the music from the top, not where the last one stopped.
    audio_fade::own_source(*this).play();
  }
  if (!playMusic && musicOn) {
    musicOn = false;
    audio_fade::own_source(*this).stop();
  }
}

void FadeHuntMusic::fadeUp() {
  playMusic = true;
  audio_fade::step_volume(*this, audio_fade::own_source(*this), 0.2f);
}

void FadeHuntMusic::fadeDown() {
  nw::AudioSource& source = audio_fade::own_source(*this);
  audio_fade::step_volume(*this, source, -0.2f);
  // Only the request is dropped here; the next update stops the source. From 0.3, calls made every
  // frame get there in about 1.25 seconds.
  if (source.volume() < 0.05f) playMusic = false;
}

void FadeHuntMusic::stopAudio() { audio_fade::own_source(*this).stop(); }
