/*
 * Keeps the state of the voices and moves their clips along by the frame time, calling the on_*
 * hooks where a backend has to act. A voice has one layer of its own plus its one-shots; start()
 * and end() switch a layer on and off, and update() advances the layers that are not held, then
 * drops finished one-shots and releases finished point sounds. A layer is held by its voice's
 * pause or by the listener's, and on_hold() is called only when the two together change the
 * outcome.
 */
#include "platform/audio/mixer.h"

#include <cmath>
#include <iostream>

namespace nw::audio {

Mixer::Mixer(WarningSink warn) : warn_(std::move(warn)) {}

void Mixer::warn(const std::string& line) const {
  if (warn_) {
    warn_(line);
  } else {
    std::cerr << line << '\n';
  }
}

// Turns an id into its voice, or null for an empty, out-of-range or outdated one. The methods that
// take an id go through it and so ignore stale ids.
Mixer::Voice* Mixer::find(VoiceId id) {
  if (id.generation == 0 || id.index >= voices_.size()) return nullptr;
  Voice& v = voices_[id.index];
  return v.alive && v.generation == id.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const { return const_cast<Mixer*>(this)->find(id); }

VoiceId Mixer::create_voice(ClipPtr clip) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(voices_.size());
    voices_.emplace_back();
  }
  Voice& v = voices_[index];
  // A slot freed at generation 3 comes back as 4, so old ids no longer match. After 4294967295 the
  // count wraps to 0, which is skipped.
  std::uint32_t generation = v.generation + 1;
  if (generation == 0) generation = 1;  // 0 is the empty id
  v = Voice{};
  v.generation = generation;
  v.alive = true;
  v.clip = std::move(clip);
  ++alive_;
  return {index, generation};
}

// The index must name a live voice: releasing a slot twice would put it on free_ twice and give
// two voices one slot.
void Mixer::release(std::uint32_t index) {
  Voice& v = voices_[index];
  // Layers end before the reset wipes them, so on_stop() still runs for those playing.
  if (v.own.playing) end(v.own);
  for (Layer& shot : v.one_shots) end(shot);
  std::uint32_t generation = v.generation;
  v = Voice{};
  v.generation = generation;  // the next create bumps it, so old ids stay stale
  free_.push_back(index);
  --alive_;
}

void Mixer::destroy_voice(VoiceId id) {
  if (find(id)) release(id.index);
}

bool Mixer::valid(VoiceId id) const { return find(id) != nullptr; }

// on_start() runs even while the voice is held, as with a one-shot on a paused voice, and no
// on_hold() follows from here.
void Mixer::start(Voice& v, Layer& layer) {
  layer.playing = true;
  on_start(v, layer);
}

void Mixer::end(Layer& layer) {
  // This check makes on_stop() run once per start, however often end() is called.
  if (!layer.playing) return;
  layer.playing = false;
  layer.time = 0.0;
  on_stop(layer);
}

void Mixer::hold_all(Voice& v, bool hold) {
  if (v.own.playing) on_hold(v.own, hold);
  for (Layer& shot : v.one_shots)
    if (shot.playing) on_hold(shot, hold);
}

void Mixer::set_clip(VoiceId id, ClipPtr clip) {
  Voice* v = find(id);
  if (!v || v->clip == clip) return;
  end(v->own);
  v->own = Layer{};
  v->clip = std::move(clip);
  if (v->one_shots.empty()) v->paused = false;
}

ClipPtr Mixer::clip(VoiceId id) const {
  const Voice* v = find(id);
  return v ? v->clip : nullptr;
}

void Mixer::set_volume(VoiceId id, float volume) {
  if (Voice* v = find(id)) v->volume = std::isnan(volume) ? 0.0f : clamp01(volume);
}

float Mixer::volume(VoiceId id) const {
  const Voice* v = find(id);
  return v ? v->volume : 0.0f;
}

void Mixer::set_pitch(VoiceId id, float pitch) {
  // std::clamp lets NaN through, and a NaN pitch would spoil the layer times in advance().
  if (Voice* v = find(id)) v->pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

float Mixer::pitch(VoiceId id) const {
  const Voice* v = find(id);
  return v ? v->pitch : 1.0f;
}

void Mixer::set_loop(VoiceId id, bool loop) {
  if (Voice* v = find(id)) v->loop = loop;
}

bool Mixer::loop(VoiceId id) const {
  const Voice* v = find(id);
  return v && v->loop;
}

void Mixer::set_position(VoiceId id, Vec3 position) {
  if (Voice* v = find(id)) v->position = position;
}

Vec3 Mixer::position(VoiceId id) const {
  const Voice* v = find(id);
  return v ? v->position : Vec3{};
}

void Mixer::set_spatial_blend(VoiceId id, float blend) {
  if (Voice* v = find(id)) v->spatial_blend = std::isnan(blend) ? 0.0f : clamp01(blend);
}

float Mixer::spatial_blend(VoiceId id) const {
  const Voice* v = find(id);
  return v ? v->spatial_blend : 0.0f;
}

void Mixer::set_distance_range(VoiceId id, float min_distance, float max_distance) {
  Voice* v = find(id);
  if (!v) return;
  v->min_distance = std::max(0.0f, min_distance);
  v->max_distance = std::max(v->min_distance, max_distance);
}

void Mixer::play(VoiceId id) {
  Voice* v = find(id);
  if (!v) return;
  end(v->own);
  if (v->paused) {
    // Play lets a paused voice go again, one-shots included.
    v->paused = false;
    // During the listener's pause the one-shots stay held; set_paused(false) lets them go later.
    if (!listener_paused_)
      for (Layer& shot : v->one_shots)
        if (shot.playing) on_hold(shot, false);
  }
  if (!v->clip) return;
  v->own = Layer{v->clip, 1.0f, false, 0.0, 0};
  start(*v, v->own);
}

void Mixer::pause(VoiceId id) {
  Voice* v = find(id);
  if (!v || v->paused) return;
  if (!v->own.playing && v->one_shots.empty()) return;
  if (!listener_paused_) hold_all(*v, true);
  v->paused = true;
}

void Mixer::unpause(VoiceId id) {
  Voice* v = find(id);
  if (!v || !v->paused) return;
  v->paused = false;
  if (!listener_paused_) hold_all(*v, false);
}

void Mixer::stop(VoiceId id) {
  Voice* v = find(id);
  if (!v) return;
  end(v->own);
  for (Layer& shot : v->one_shots) end(shot);
  v->one_shots.clear();
  v->paused = false;
}

bool Mixer::is_playing(VoiceId id) const {
  const Voice* v = find(id);
  return v && v->own.playing && !v->paused;
}

bool Mixer::is_paused(VoiceId id) const {
  const Voice* v = find(id);
  return v && v->paused;
}

double Mixer::time(VoiceId id) const {
  const Voice* v = find(id);
  return v ? v->own.time : 0.0;
}

void Mixer::set_time(VoiceId id, double seconds) {
  Voice* v = find(id);
  if (!v || !v->own.playing || !v->own.clip) return;
  double duration = v->own.clip->duration();
  // Written as a negation so that NaN also becomes 0.
  if (!(seconds >= 0.0)) seconds = 0.0;
  // A seek to or past the end lands one frame before it: a 2 s clip at 44100 Hz gives 2 - 1/44100,
  // so it is still playing after the seek.
  if (seconds >= duration) seconds = std::max(0.0, duration - 1.0 / std::max(1, v->own.clip->sample_rate));
  v->own.time = seconds;
  on_seek(v->own);
}

void Mixer::play_one_shot(VoiceId id, ClipPtr clip, float volume_scale) {
  if (!clip) {
    warn("audio: one-shot skipped: no clip");
    return;
  }
  Voice* v = find(id);
  if (!v) return;
  v->one_shots.push_back(Layer{std::move(clip), std::isnan(volume_scale) ? 0.0f : clamp01(volume_scale), false, 0.0, 0});
  start(*v, v->one_shots.back());
}

std::size_t Mixer::one_shots_playing(VoiceId id) const {
  const Voice* v = find(id);
  return v ? v->one_shots.size() : 0;
}

void Mixer::play_at_point(ClipPtr clip, Vec3 position, float volume) {
  if (!clip) {
    warn("audio: sound at a point skipped: no clip");
    return;
  }
  // The caller never gets this id; update() releases the voice once its clip has ended.
  VoiceId id = create_voice(std::move(clip));
  Voice& v = voices_[id.index];
  v.point_sound = true;
  v.spatial_blend = 1.0f;
  v.position = position;
  v.volume = std::isnan(volume) ? 0.0f : clamp01(volume);
  play(id);
}

void Mixer::set_listener(Vec3 position, Quat orientation) {
  listener_position_ = position;
  listener_orientation_ = orientation;
}

void Mixer::set_master_volume(float volume) { master_volume_ = std::isnan(volume) ? 0.0f : clamp01(volume); }

void Mixer::set_paused(bool paused) {
  if (paused == listener_paused_) return;
  listener_paused_ = paused;
  // Voices paused on their own are already held, and stay so when the listener's pause ends.
  for (Voice& v : voices_)
    if (v.alive && !v.paused) hold_all(v, paused);
}

void Mixer::advance(Voice& v, Layer& layer, double dt) {
  if (!layer.playing) return;
  double duration = layer.clip ? layer.clip->duration() : 0.0;
  // An empty clip ends here, which also keeps a zero duration away from fmod() below.
  if (duration <= 0.0) {
    end(layer);
    return;
  }
  layer.time += dt * v.pitch;
  if (layer.time < duration) return;
  if (loops(v, layer)) {
    // The overshoot carries over: in a 2 s clip at 1.9 s, a dt of 0.1 at pitch 3 gives 2.2, which
    // becomes 0.2.
    layer.time = std::fmod(layer.time, duration);
  } else {
    end(layer);
  }
}

void Mixer::update(double dt) {
  // A negative or non-finite dt counts as 0, so the cleanup below still runs without moving time.
  if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
  for (std::uint32_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!v.alive) continue;
    if (!held(v)) {
      advance(v, v.own, dt);
      for (Layer& shot : v.one_shots) advance(v, shot, dt);
    }
    std::erase_if(v.one_shots, [](const Layer& shot) { return !shot.playing; });
    if (v.paused && !v.own.playing && v.one_shots.empty()) v.paused = false;
    // release() keeps the slot in voices_ and only lists it as free, so the loop's index stays
    // good.
    if (v.point_sound && !v.own.playing && v.one_shots.empty()) release(i);
  }
  on_frame();
}

}  // namespace nw::audio
