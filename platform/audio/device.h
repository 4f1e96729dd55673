// The sound device: voices that play clips, one-shots, and the listener.
//
// Two backends sit behind one interface: OpenAL Soft, which makes the sound,
// and a silent one for headless runs and machines without a sound card. Both
// keep the same observable state from the same clock, the frame time handed
// to update(), so what a script reads (playing, paused, time) never depends on
// whether a sound card is present.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/clip.h"
#include "platform/core/math.h"

namespace nw::audio {

// A voice is one sound emitter (the engine's audio source). Ids carry a
// generation, so an id kept after destroy_voice() reads as gone instead of
// reaching a voice that reused its slot.
struct VoiceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a voice
  explicit operator bool() const { return generation != 0; }
  constexpr bool operator==(const VoiceId&) const = default;
};

inline constexpr float kMinPitch = 0.05f;
inline constexpr float kMaxPitch = 3.0f;

class Device {
 public:
  virtual ~Device() = default;

  // "OpenAL Soft" or "silent".
  virtual std::string_view backend_name() const = 0;

  // --- Voices -------------------------------------------------------------
  // Every voice starts stopped, volume 1, pitch 1, not looping, 2D (spatial
  // blend 0), at the origin, with a distance range of 1 to 500.
  virtual VoiceId create_voice(ClipPtr clip = nullptr) = 0;
  // Stops whatever the voice plays, one-shots included.
  virtual void destroy_voice(VoiceId voice) = 0;
  virtual bool valid(VoiceId voice) const = 0;
  // Voices alive, point sounds (play_at_point) included.
  virtual std::size_t voice_count() const = 0;

  // A different clip stops the voice's own playback (one-shots go on).
  virtual void set_clip(VoiceId voice, ClipPtr clip) = 0;
  virtual ClipPtr clip(VoiceId voice) const = 0;

  // Every setter clamps: volume to 0..1, pitch to kMinPitch..kMaxPitch, spatial
  // blend to 0 (2D, heard the same everywhere) .. 1 (3D, placed and attenuated).
  virtual void set_volume(VoiceId voice, float volume) = 0;
  virtual float volume(VoiceId voice) const = 0;
  virtual void set_pitch(VoiceId voice, float pitch) = 0;
  virtual float pitch(VoiceId voice) const = 0;
  virtual void set_loop(VoiceId voice, bool loop) = 0;
  virtual bool loop(VoiceId voice) const = 0;
  virtual void set_position(VoiceId voice, Vec3 position) = 0;
  virtual Vec3 position(VoiceId voice) const = 0;
  virtual void set_spatial_blend(VoiceId voice, float blend) = 0;
  virtual float spatial_blend(VoiceId voice) const = 0;
  // Full volume up to `min_distance`, then falling as min_distance / distance,
  // no further beyond `max_distance`.
  virtual void set_distance_range(VoiceId voice, float min_distance, float max_distance) = 0;

  // Plays the voice's clip from the start (restarts it if it is playing).
  virtual void play(VoiceId voice) = 0;
  // Holds the voice and its one-shots where they are; is_playing() reads false.
  virtual void pause(VoiceId voice) = 0;
  virtual void unpause(VoiceId voice) = 0;
  // Stops the voice and its one-shots; time goes back to 0.
  virtual void stop(VoiceId voice) = 0;
  // The voice's own clip is playing: started, not ended, not stopped, not
  // paused by the voice. A voice held by the listener's pause still counts.
  virtual bool is_playing(VoiceId voice) const = 0;
  virtual bool is_paused(VoiceId voice) const = 0;
  // Seconds into the voice's own clip (0 when stopped or ended).
  virtual double time(VoiceId voice) const = 0;
  // Seeks the voice's own clip while it plays or is paused (kept inside the
  // clip); a stopped voice ignores it, since play() starts from the start.
  virtual void set_time(VoiceId voice, double seconds) = 0;

  // Plays `clip` once over whatever the voice plays, with the voice's pitch,
  // place and volume times `volume_scale` (clamped to 0..1). Does not touch the
  // voice's own playback; a null clip is skipped with a warning.
  virtual void play_one_shot(VoiceId voice, ClipPtr clip, float volume_scale = 1.0f) = 0;
  // One-shots of this voice still sounding.
  virtual std::size_t one_shots_playing(VoiceId voice) const = 0;

  // Plays `clip` once, fully 3D, at a point in the world; the voice that does
  // it is released by itself when the clip ends. A null clip is skipped with
  // a warning.
  virtual void play_at_point(ClipPtr clip, Vec3 position, float volume = 1.0f) = 0;

  // --- The listener (one per device: the player's ears) --------------------
  virtual void set_listener(Vec3 position, Quat orientation) = 0;
  virtual Vec3 listener_position() const = 0;
  virtual Quat listener_orientation() const = 0;
  // Global volume over every voice, clamped to 0..1.
  virtual void set_master_volume(float volume) = 0;
  virtual float master_volume() const = 0;
  // Pausing holds every voice where it is (those started during the pause
  // too); unpausing lets them all go on from there.
  virtual void set_paused(bool paused) = 0;
  virtual bool paused() const = 0;

  // Once a frame, with the real (unscaled) seconds since the last call: sound
  // goes on while the game's time scale is 0, as it does behind a panel.
  virtual void update(double dt) = 0;
};

using WarningSink = std::function<void(const std::string& line)>;

struct DeviceOptions {
  // Skip OpenAL and run silent (headless runs, tests).
  bool silent = false;
  // The OpenAL output to open; empty means the system's default.
  std::string openal_device;
  // Where warnings go, one line each; empty means standard error.
  WarningSink warn;
};

// Tries OpenAL unless told to be silent; if no device opens, warns once
// ("audio: no sound device (<reason>); running silent") and returns the silent
// device. Never fails.
std::unique_ptr<Device> open_device(const DeviceOptions& options = {});

std::unique_ptr<Device> open_silent_device(WarningSink warn = {});

}  // namespace nw::audio
