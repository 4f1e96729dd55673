/*
 * Runs a small state machine in update: momHunting picks the direction, stopFade records that the
 * fade out has finished, and playMusic against musicOn starts or stops the source once per change.
 */
#include "audio/fadeMusic.h"

#include "audio/volume_step.h"

NW_REGISTER_SCRIPT(fadeMusic)

void fadeMusic::describe(nw::Describe& d) {
  d.field("Music", Music).field("volume", volume).field("fading", fading).field("playMusic", playMusic);
  d.field("musicOn", musicOn).field("momHunting", momHunting).field("stopFade", stopFade);
}

void fadeMusic::update() {
  if (playMusic && !musicOn) {
    musicOn = true;
    audio_fade::own_source(*this).play();
  }
  if (!playMusic && musicOn) {
    musicOn = false;
    audio_fade::own_source(*this).stop();
  }

  if (momHunting && !stopFade) {
    nw::AudioSource& source = audio_fade::own_source(*this);
    audio_fade::step_volume(*this, source, -0.2f);
    if (source.volume() <= 0) {
      stopFade = true;
      source.set_volume(0);
      playMusic = false;
    }
  } else if (!momHunting && stopFade) {
    nw::AudioSource& source = audio_fade::own_source(*this);
    // The fade out ended by stopping the source, so it has to be requested again; the next update
    // plays it. Rising from 0 to 0.3 takes about 1.5 seconds.
    playMusic = true;
    audio_fade::step_volume(*this, source, 0.2f);
    if (source.volume() > 0.3f) {
      stopFade = false;
      source.set_volume(0.3f);
    }
  }
}
