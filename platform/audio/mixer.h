// The bookkeeping every backend shares: voice slots, clamped settings, the
// clock that advances playback, one-shots, point sounds and the listener's
// pause. A backend only renders, through the hooks at the bottom; the state a
// caller reads is decided here, once, so the backends cannot disagree on it.
#pragma once

#include <vector>

#include "platform/audio/device.h"

namespace nw::audio {

class Mixer : public Device {
 public:
  explicit Mixer(WarningSink warn);

  VoiceId create_voice(ClipPtr clip = nullptr) override;
  void destroy_voice(VoiceId voice) override;
  bool valid(VoiceId voice) const override;
  std::size_t voice_count() const override { return alive_; }

  void set_clip(VoiceId voice, ClipPtr clip) override;
  ClipPtr clip(VoiceId voice) const override;
  void set_volume(VoiceId voice, float volume) override;
  float volume(VoiceId voice) const override;
  void set_pitch(VoiceId voice, float pitch) override;
  float pitch(VoiceId voice) const override;
  void set_loop(VoiceId voice, bool loop) override;
  bool loop(VoiceId voice) const override;
  void set_position(VoiceId voice, Vec3 position) override;
  Vec3 position(VoiceId voice) const override;
  void set_spatial_blend(VoiceId voice, float blend) override;
  float spatial_blend(VoiceId voice) const override;
  void set_distance_range(VoiceId voice, float min_distance, float max_distance) override;

  void play(VoiceId voice) override;
  void pause(VoiceId voice) override;
  void unpause(VoiceId voice) override;
  void stop(VoiceId voice) override;
  bool is_playing(VoiceId voice) const override;
  bool is_paused(VoiceId voice) const override;
  double time(VoiceId voice) const override;
  void set_time(VoiceId voice, double seconds) override;

  void play_one_shot(VoiceId voice, ClipPtr clip, float volume_scale = 1.0f) override;
  std::size_t one_shots_playing(VoiceId voice) const override;
  void play_at_point(ClipPtr clip, Vec3 position, float volume = 1.0f) override;

  void set_listener(Vec3 position, Quat orientation) override;
  Vec3 listener_position() const override { return listener_position_; }
  Quat listener_orientation() const override { return listener_orientation_; }
  void set_master_volume(float volume) override;
  float master_volume() const override { return master_volume_; }
  void set_paused(bool paused) override;
  bool paused() const override { return listener_paused_; }

  void update(double dt) override;

 protected:
  // One clip sounding on a voice: the voice's own clip or one of its one-shots.
  struct Layer {
    ClipPtr clip;
    float volume_scale = 1.0f;
    bool playing = false;
    double time = 0.0;          // seconds into the clip
    std::uint32_t backend = 0;  // the backend's handle for it (an OpenAL source), 0 for none
  };
  struct Voice {
    std::uint32_t generation = 0;
    bool alive = false;
    ClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    Vec3 position;
    float spatial_blend = 0.0f;
    float min_distance = 1.0f;
    float max_distance = 500.0f;
    bool paused = false;       // held by pause(), not by the listener
    bool point_sound = false;  // released once nothing plays on it
    Layer own;
    std::vector<Layer> one_shots;
  };

  // True when the voice's layers should be silent and still right now.
  bool held(const Voice& v) const { return v.paused || listener_paused_; }
  // Only the voice's own clip loops; one-shots always end.
  static bool loops(const Voice& v, const Layer& layer) { return &layer == &v.own && v.loop; }
  std::vector<Voice>& voices() { return voices_; }
  void warn(const std::string& line) const;

  // Rendering hooks; the silent backend leaves them all empty.
  // A layer starts at layer.time; it should sound at once unless held(v).
  virtual void on_start(Voice& v, Layer& layer) {}
  // A layer has ended or been stopped, or its voice is going away.
  virtual void on_stop(Layer& layer) {}
  // A playing layer is held (pause) or let go (unpause).
  virtual void on_hold(Layer& layer, bool held) {}
  virtual void on_seek(Layer& layer) {}
  // After every update: bring volumes, pitches and places up to date.
  virtual void on_frame() {}

 private:
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  void start(Voice& v, Layer& layer);
  void end(Layer& layer);
  void hold_all(Voice& v, bool hold);
  void advance(Voice& v, Layer& layer, double dt);
  void release(std::uint32_t index);

  std::vector<Voice> voices_;
  std::vector<std::uint32_t> free_;
  std::size_t alive_ = 0;
  Vec3 listener_position_;
  Quat listener_orientation_;
  float master_volume_ = 1.0f;
  bool listener_paused_ = false;
  WarningSink warn_;
};

}  // namespace nw::audio
