// Sound components scripts use: sources with a clip, one-shots, sounds at a
// point and the global listener. The module syncs them into the audio device
// (OpenAL Soft, or the silent device that keeps the same state) every frame.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/core.h"

namespace nw {

// A sound file, loaded once as the asset kind "audio".
struct AudioClip {
  static const char* asset_kind() { return "audio"; }
  audio::ClipPtr clip;
  std::string name;  // file name without folder and extension
  float length() const;
};

class AudioSource : public Component {
  NW_TYPE(AudioSource, Component)
  Asset<AudioClip> clip;
  bool loop = false;
  bool play_on_awake = true;
  bool mute = false;
  float spatial_blend = 0.0f;  // 0: plain stereo, 1: from the object's position
  float min_distance = 1.0f;
  float max_distance = 50.0f;
  void describe(Describe& d) override;

  float volume() const { return volume_; }
  // Clamped to 0..1 on every set.
  void set_volume(float v);
  float pitch() const { return pitch_; }
  void set_pitch(float p);
  void set_loop(bool l);
  void set_clip(const Asset<AudioClip>& c);
  void play();
  void stop();
  void pause();
  void unpause();
  bool is_playing() const;
  float time() const;
  // Plays `c` over whatever this source plays, at volume × scale.
  void play_one_shot(const Asset<AudioClip>& c, float volume_scale = 1.0f);

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  audio::VoiceId voice;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
};

class AudioListener : public Component {
  NW_TYPE(AudioListener, Component)
  void on_enable() override;
  void on_disable() override;
};

namespace sound {
// Plays a clip at a world position; the voice cleans itself up when done.
void play_clip_at_point(World& w, const Asset<AudioClip>& clip, Vec3 position, float volume = 1.0f);
float listener_volume(World& w);
void set_listener_volume(World& w, float v);
// Pausing stops every source where it is; unpausing resumes them.
bool listener_paused(World& w);
void set_listener_paused(World& w, bool paused);
// The audio device (silent when no sound device could be opened).
audio::Device& device(World& w);
}  // namespace sound

void register_audio_types(TypeRegistry& r);
// The loader for "audio" assets (WAV and Ogg Vorbis).
void add_audio_loader(AssetStore& store);
// Opens the device (silent: never try a sound card). Worlds without it run silent.
void add_audio_system(World& w, bool silent);

}  // namespace nw
