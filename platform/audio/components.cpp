/*
 * Ties the sound components to one audio device per world. AudioSystem owns the device and keeps
 * plain pointers to the live sources and enabled listeners, which add and remove themselves. An
 * AudioSource holds its settings in its own fields and copies them to a device voice, in awake()
 * and then through its setters; once a frame late_frame() passes on positions and moves the sound
 * clock. add_audio_system() has to come before the first use of sound, since that use otherwise
 * creates a silent system.
 */
#include "platform/audio/components.h"

#include <algorithm>
#include <filesystem>

namespace nw {

// Opens the device, keeps every source's voice in step with its object, and
// moves the listener with the active listener's object each frame.
class AudioSystem : public System {
 public:
  explicit AudioSystem(bool silent, Log* log) {
    audio::DeviceOptions o;
    o.silent = silent;
    o.warn = [log](const std::string& line) {
      if (log) log->warning(line);
    };
    device = audio::open_device(o);
  }
  int order() const override { return 40; }
  std::unique_ptr<audio::Device> device;
  std::vector<AudioSource*> sources;
  std::vector<AudioListener*> listeners;

  // Positions go in before update(), so the device works with this frame's places.
  void late_frame(World& w) override {
    for (AudioSource* s : sources)
      if (device->valid(s->voice)) device->set_position(s->voice, s->transform().position());
    // The first enabled listener in the list wins; with none, the device keeps the last place it
    // was given.
    for (AudioListener* l : listeners) {
      if (!l->is_active_and_enabled()) continue;
      device->set_listener(l->transform().position(), l->transform().rotation());
      break;
    }
    // Sound runs on real time: it goes on behind the panels that stop the game.
    device->update(w.time().unscaled_delta());
  }
};

static AudioSystem& audio_system(World& w) {
  if (auto* s = w.system<AudioSystem>()) return *s;
  // Worlds made without the app (tests) run silent.
  return w.add_system<AudioSystem>(true, &w.log());
}

// The first system made stays: a later call changes nothing, even with another value of silent.
void add_audio_system(World& w, bool silent) {
  if (!w.system<AudioSystem>()) w.add_system<AudioSystem>(silent, &w.log());
}

float AudioClip::length() const { return clip ? static_cast<float>(clip->duration()) : 0.0f; }

void AudioSource::describe(Describe& d) {
  d.field("clip", clip).field("volume", volume_).field("pitch", pitch_).field("loop", loop);
  d.field("play_on_awake", play_on_awake).field("mute", mute).field("spatial_blend", spatial_blend);
  d.field("min_distance", min_distance).field("max_distance", max_distance);
}

static audio::Device& dev(const Component& c) { return *audio_system(c.world()).device; }

void AudioSource::awake() {
  // describe() exposes volume_ directly, so a value set that way has not been through the clamp in
  // set_volume().
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  auto& sys = audio_system(world());
  voice = sys.device->create_voice(clip ? clip->clip : nullptr);
  // Mute is volume 0 rather than a stop, so the clip's time runs on.
  sys.device->set_volume(voice, mute ? 0.0f : volume_);
  sys.device->set_pitch(voice, pitch_);
  sys.device->set_loop(voice, loop);
  sys.device->set_spatial_blend(voice, spatial_blend);
  sys.device->set_distance_range(voice, min_distance, max_distance);
  // Without this, a spatial sound started before the next late_frame() would be placed at the
  // origin.
  sys.device->set_position(voice, transform().position());
  sys.sources.push_back(this);
}

void AudioSource::on_enable() {
  if (play_on_awake && clip) play();
}

void AudioSource::on_disable() {
  // Looks the system up without creating one, so taking a world down does not open a new device.
  if (auto* s = world().system<AudioSystem>(); s && s->device->valid(voice)) s->device->stop(voice);
}

void AudioSource::on_destroy() {
  if (auto* s = world().system<AudioSystem>()) {
    s->device->destroy_voice(voice);
    s->sources.erase(std::remove(s->sources.begin(), s->sources.end(), this), s->sources.end());
  }
}

void AudioSource::set_volume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  // Before awake() the voice id is empty and not valid; the value then waits in the field until
  // awake() copies it.
  if (dev(*this).valid(voice)) dev(*this).set_volume(voice, mute ? 0.0f : volume_);
}
void AudioSource::set_pitch(float p) {
  pitch_ = p;
  if (dev(*this).valid(voice)) dev(*this).set_pitch(voice, p);
}
void AudioSource::set_loop(bool l) {
  loop = l;
  if (dev(*this).valid(voice)) dev(*this).set_loop(voice, l);
}
void AudioSource::set_clip(const Asset<AudioClip>& c) {
  clip = c;
  if (dev(*this).valid(voice)) dev(*this).set_clip(voice, c ? c->clip : nullptr);
}
void AudioSource::play() {
  // A disabled source or one on a hidden object stays quiet, as a player expects.
  if (!is_active_and_enabled() || !dev(*this).valid(voice)) return;
  // The clip field is public and may have been assigned without set_clip(), so the voice is
  // brought up to date before it starts.
  dev(*this).set_clip(voice, clip ? clip->clip : nullptr);
  dev(*this).play(voice);
}
void AudioSource::stop() {
  if (dev(*this).valid(voice)) dev(*this).stop(voice);
}
void AudioSource::pause() {
  if (dev(*this).valid(voice)) dev(*this).pause(voice);
}
void AudioSource::unpause() {
  if (dev(*this).valid(voice)) dev(*this).unpause(voice);
}
bool AudioSource::is_playing() const { return dev(*this).valid(voice) && dev(*this).is_playing(voice); }
float AudioSource::time() const { return dev(*this).valid(voice) ? static_cast<float>(dev(*this).time(voice)) : 0.0f; }
void AudioSource::play_one_shot(const Asset<AudioClip>& c, float scale) {
  if (!c || !is_active_and_enabled() || !dev(*this).valid(voice)) return;
  dev(*this).play_one_shot(voice, c->clip, scale);
}

namespace sound {
void play_clip_at_point(World& w, const Asset<AudioClip>& clip, Vec3 position, float volume) {
  // An unset asset is dropped quietly here; an asset whose own clip is null reaches the device,
  // which warns.
  if (!clip) return;
  audio_system(w).device->play_at_point(clip->clip, position, volume);
}
float listener_volume(World& w) { return audio_system(w).device->master_volume(); }
void set_listener_volume(World& w, float v) { audio_system(w).device->set_master_volume(v); }
bool listener_paused(World& w) { return audio_system(w).device->paused(); }
void set_listener_paused(World& w, bool p) { audio_system(w).device->set_paused(p); }
audio::Device& device(World& w) { return *audio_system(w).device; }
}  // namespace sound

// New listeners go to the back: with A and B enabled, switching A off and on makes the order B, A,
// and B is then the one used.
void AudioListener::on_enable() { audio_system(world()).listeners.push_back(this); }
void AudioListener::on_disable() {
  if (auto* s = world().system<AudioSystem>())
    s->listeners.erase(std::remove(s->listeners.begin(), s->listeners.end(), this), s->listeners.end());
}

void register_audio_types(TypeRegistry& r) {
  r.add<AudioSource>();
  r.add<AudioListener>();
}

void add_audio_loader(AssetStore& store) {
  store.add_loader(AudioClip::asset_kind(), [](const std::string& path, std::string& error) -> std::shared_ptr<void> {
    auto loaded = audio::load_clip(path);
    if (!loaded) {
      error = loaded.error;
      return nullptr;
    }
    auto c = std::make_shared<AudioClip>();
    c->clip = loaded.clip;
    // stem() cuts only the last extension: "sfx/door.open.wav" becomes "door.open".
    c->name = std::filesystem::path(path).stem().string();
    return c;
  });
}

}  // namespace nw
