// Sound clips: decoded PCM ready for any backend, loaded from WAV or Ogg Vorbis.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace nw::audio {

// A whole sound held in memory as signed 16-bit samples, channels interleaved.
struct Clip {
  std::string name;  // where it came from (the file path), for messages
  int channels = 1;  // 1 or 2
  int sample_rate = 0;
  std::vector<std::int16_t> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  // Seconds the clip lasts at pitch 1.
  double duration() const {
    return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0.0;
  }
};
using ClipPtr = std::shared_ptr<const Clip>;

// Either a clip or a message that names the file and what is wrong with it.
struct ClipLoad {
  ClipPtr clip;
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

// Reads a WAV (PCM, 8 or 16 bit, mono or stereo) or an Ogg Vorbis file; the
// format is told by the file's content, not its extension.
ClipLoad load_clip(const std::filesystem::path& path);

// The same for bytes already in memory; `name` is used for the clip and in messages.
ClipLoad decode_clip(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace nw::audio
