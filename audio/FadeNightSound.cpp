/*
 * Keeps each wish as a flag and works them off in update, one volume step per frame. The fade
 * operations only set a flag, so one call is enough for a whole fade. A flag clears once its limit
 * is passed, and the volume is then set to the exact limit.
 */
#include "audio/FadeNightSound.h"

#include "audio/volume_step.h"

NW_REGISTER_SCRIPT(FadeNightSound)

void FadeNightSound::describe(nw::Describe& d) {
  d.field("nightSound", nightSound).field("volume", volume).field("fading", fading);
  d.field("soundLow", soundLow).field("soundHigh", soundHigh).field("gameStart", gameStart);
  d.op("fadeUp", &FadeNightSound::fadeUp);
  d.op("fadeDown", &FadeNightSound::fadeDown);
  d.op("stopAudio", &FadeNightSound::stopAudio);
}

void FadeNightSound::start() { gameStart = true; }

void FadeNightSound::update() {
  constexpr float kHigh = 0.4f, kLow = 0.15f;
  // A high request made at 0.4 or above takes no step and stays pending until the volume drops or
  // a low request cancels it.
  if (soundHigh && audio_fade::own_source(*this).volume() < kHigh) {
    nw::AudioSource& source = audio_fade::own_source(*this);
    audio_fade::step_volume(*this, source, 0.4f);
    if (source.volume() > kHigh) {
      soundHigh = false;
      source.set_volume(kHigh);
    }
  }
  // A low request made while the start-up fade or the scene keeps the volume
  // above 0.4 waits until it is back at 0.4.
  if (soundLow && audio_fade::own_source(*this).volume() <= kHigh) {
    nw::AudioSource& source = audio_fade::own_source(*this);
    audio_fade::step_volume(*this, source, -0.4f);
    if (source.volume() < kLow) {
      soundLow = false;
      source.set_volume(kLow);
    }
  }
  // This runs after both steps, so in the frame where the two requests meet, the steps of +0.4 and
  // -0.4 per second can both be taken; from then on only the low one goes on.
  if (soundLow) soundHigh = false;
  if (gameStart) {
    nw::AudioSource& source = audio_fade::own_source(*this);
    audio_fade::step_volume(*this, source, 0.05f);
    if (source.volume() >= kHigh) {
      gameStart = false;
      source.set_volume(kHigh);
    }
  }
}

void FadeNightSound::fadeUp() { soundHigh = true; }

void FadeNightSound::fadeDown() { soundLow = true; }

void FadeNightSound::stopAudio() { audio_fade::own_source(*this).stop(); }
