#include "platform/audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>

#include "platform/audio/listener_space.h"
#include "platform/audio/quiet_alsa.h"

namespace nw::audio {
namespace {

std::string alc_error_text(ALCdevice* device) {
  ALCenum error = alcGetError(device);
  if (error == ALC_NO_ERROR) return {};
  const ALCchar* text = alcGetString(device, error);
  return text ? text : "unknown error";
}

// Stereo clips are not placed by OpenAL; a voice that should be heard in the
// world gets them folded down to one channel.
std::vector<std::int16_t> downmix(const Clip& clip) {
  std::vector<std::int16_t> mono(clip.frames());
  for (std::size_t i = 0; i < mono.size(); ++i)
    mono[i] = static_cast<std::int16_t>((clip.samples[2 * i] + clip.samples[2 * i + 1]) / 2);
  return mono;
}

}  // namespace

std::unique_ptr<OpenALDevice> OpenALDevice::open(const std::string& device_name, WarningSink warn,
                                                 std::string& reason) {
  // OpenAL Soft reports a failed open on standard error as well; the caller's
  // single warning says it once. A user who wants its own log can still set it.
  setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);

  ALCdevice* device = nullptr;
  {
    QuietAlsa quiet;
    device = alcOpenDevice(device_name.empty() ? nullptr : device_name.c_str());
  }
  if (!device) {
    // OpenAL's error code here is not telling (a missing card reads as "out of
    // memory"), so the reason names only what was asked for.
    alcGetError(nullptr);
    reason = device_name.empty() ? "OpenAL found no output to open"
                                 : "OpenAL could not open the output '" + device_name + "'";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    reason = "OpenAL could not start a context on '" +
             std::string(alcGetString(device, ALC_DEVICE_SPECIFIER)) + "'";
    std::string detail = alc_error_text(device);
    if (!detail.empty()) reason += ": " + detail;
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenALDevice>(new OpenALDevice(device, context, std::move(warn)));
}

OpenALDevice::OpenALDevice(ALCdevice* device, ALCcontext* context, WarningSink warn)
    : Mixer(std::move(warn)), device_(device), context_(context) {
  bind();
  // Loudness by distance is worked out here (distance_gain) so both backends
  // agree; OpenAL only pans. Nothing sets velocities, so no Doppler either.
  alDistanceModel(AL_NONE);
  alDopplerFactor(0.0f);
  const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
  alListener3f(AL_POSITION, 0, 0, 0);
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, 1.0f);
}

OpenALDevice::~OpenALDevice() {
  bind();
  for (Voice& v : voices()) {
    on_stop(v.own);
    for (Layer& shot : v.one_shots) on_stop(shot);
  }
  if (!spare_sources_.empty()) alDeleteSources(static_cast<ALsizei>(spare_sources_.size()), spare_sources_.data());
  for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenALDevice::bind() {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

unsigned OpenALDevice::buffer_for(const ClipPtr& clip, bool mono) {
  mono = mono && clip->channels == 2;
  auto key = std::make_pair(clip.get(), mono);
  auto it = buffers_.find(key);
  if (it != buffers_.end()) {
    if (!it->second.clip.expired()) return it->second.id;
    // The clip that had this address is gone; its buffer is unused.
    alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  ALuint id = 0;
  alGetError();
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return 0;
  if (mono) {
    std::vector<std::int16_t> samples = downmix(*clip);
    alBufferData(id, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2), clip->sample_rate);
  } else {
    alBufferData(id, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * 2), clip->sample_rate);
  }
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    warn("audio: OpenAL refused the sound data of " + clip->name);
    return 0;
  }
  buffers_[key] = Buffer{clip, id};
  return id;
}

unsigned OpenALDevice::take_source() {
  if (!spare_sources_.empty()) {
    unsigned id = spare_sources_.back();
    spare_sources_.pop_back();
    return id;
  }
  ALuint id = 0;
  alGetError();
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR) {
    if (!out_of_sources_warned_) {
      warn("audio: OpenAL has no more sources; extra sounds stay silent");
      out_of_sources_warned_ = true;
    }
    return 0;
  }
  return id;
}

void OpenALDevice::apply(const Voice& v, const Layer& layer) {
  if (!layer.backend) return;
  Vec3 local = to_listener_space(listener_position(), listener_orientation(), v.position);
  float gain = v.volume * layer.volume_scale * master_volume() *
               blended_gain(local.length(), v.min_distance, v.max_distance, v.spatial_blend);
  // The blend also pulls the sound toward the head, so a 2D voice is centred.
  Vec3 place = to_openal_axes(local * v.spatial_blend);
  alSourcef(layer.backend, AL_GAIN, gain);
  alSourcef(layer.backend, AL_PITCH, v.pitch);
  alSourcei(layer.backend, AL_LOOPING, loops(v, layer) ? AL_TRUE : AL_FALSE);
  alSource3f(layer.backend, AL_POSITION, place.x, place.y, place.z);
}

void OpenALDevice::on_start(Voice& v, Layer& layer) {
  if (lost_ || !layer.clip || layer.clip->samples.empty()) return;
  bind();
  unsigned buffer = buffer_for(layer.clip, v.spatial_blend > 0.0f);
  if (!buffer) return;
  unsigned source = take_source();
  if (!source) return;
  layer.backend = source;
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  apply(v, layer);
  alSourcef(source, AL_SEC_OFFSET, static_cast<float>(layer.time));
  if (!held(v)) alSourcePlay(source);
}

void OpenALDevice::on_stop(Layer& layer) {
  if (!layer.backend) return;
  bind();
  // Rewind rather than stop: a pooled source goes back to "initial", as new.
  alSourceRewind(layer.backend);
  alSourcei(layer.backend, AL_BUFFER, 0);
  spare_sources_.push_back(layer.backend);
  layer.backend = 0;
}

void OpenALDevice::on_hold(Layer& layer, bool hold) {
  if (!layer.backend) return;
  bind();
  if (hold) {
    alSourcePause(layer.backend);
  } else {
    // A source that never started (begun during a pause) starts at the offset
    // set in on_start; a paused one goes on from where it stood.
    alSourcePlay(layer.backend);
  }
}

void OpenALDevice::on_seek(Layer& layer) {
  if (!layer.backend) return;
  bind();
  alSourcef(layer.backend, AL_SEC_OFFSET, static_cast<float>(layer.time));
}

void OpenALDevice::check_connection() {
  if (lost_ || !alcIsExtensionPresent(device_, "ALC_EXT_disconnect")) return;
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
  if (connected) return;
  lost_ = true;
  warn("audio: the sound device went away; running silent");
  for (Voice& v : voices()) {
    on_stop(v.own);
    for (Layer& shot : v.one_shots) on_stop(shot);
  }
}

void OpenALDevice::on_frame() {
  bind();
  check_connection();
  if (lost_) return;
  for (Voice& v : voices()) {
    if (!v.alive) continue;
    apply(v, v.own);
    for (Layer& shot : v.one_shots) apply(v, shot);
  }
  // Buffers of clips nobody holds any more.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

std::string OpenALDevice::source_state(VoiceId id) {
  if (!valid(id)) return "none";
  const Layer& own = voices()[id.index].own;
  if (!own.backend) return "none";
  bind();
  ALint state = 0;
  alGetSourcei(own.backend, AL_SOURCE_STATE, &state);
  switch (state) {
    case AL_PLAYING: return "playing";
    case AL_PAUSED: return "paused";
    case AL_STOPPED: return "stopped";
    case AL_INITIAL: return "initial";
    default: return "unknown";
  }
}

}  // namespace nw::audio
