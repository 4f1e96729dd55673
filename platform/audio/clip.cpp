/*
 * Reads a whole file into memory and picks the decoder by its first four bytes. load_clip() passes
 * its bytes on to decode_clip(); failures found here come back as a null clip with a message that
 * starts with the name.
 */
#include "platform/audio/clip.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/audio/ogg_decoder.h"
#include "platform/audio/wav_decoder.h"

namespace nw::audio {

ClipLoad decode_clip(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) return {nullptr, name + ": empty file"};
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return decode_wav(bytes, name);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decode_ogg(bytes, name);
  return {nullptr, name + ": not a WAV or Ogg Vorbis file"};
}

ClipLoad load_clip(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code ec;
  // On Linux a folder can open as a stream and fail only on reading, so it is caught first. A
  // missing path gives false here and fails at the open below.
  if (std::filesystem::is_directory(path, ec)) return {nullptr, name + ": is a folder, not a sound file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, name + ": cannot open (" + std::strerror(errno) + ")"};
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return {nullptr, name + ": read error (" + std::strerror(errno) + ")"};
  return decode_clip(bytes, name);
}

}  // namespace nw::audio
