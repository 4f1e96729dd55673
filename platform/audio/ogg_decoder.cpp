/*
 * Turns a whole Ogg Vorbis file held in memory into a clip of interleaved 16-bit samples, or into
 * a null clip with a message that starts with the given name. The bytes first pass a walk over the
 * Ogg page headers, and only then does stb_vorbis open them. Decoded blocks are appended until the
 * decoder yields no more frames. The decoder handle is closed by hand, so a return added after the
 * open has to close it too.
 */
#include "platform/audio/ogg_decoder.h"

#include <climits>
#include <cstring>

// The decoder itself lives in Debian's libstb; only its declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace nw::audio {
namespace {

std::string describe(int error) {
  switch (error) {
    case VORBIS_outofmem: return "out of memory while decoding";
    case VORBIS_feature_not_supported: return "uses a Vorbis feature the decoder does not support (floor 0)";
    case VORBIS_too_many_channels: return "too many channels";
    case VORBIS_unexpected_eof: return "the stream ends early (truncated?)";
    case VORBIS_invalid_setup: return "broken Vorbis setup header";
    case VORBIS_invalid_stream: return "broken Vorbis stream";
    case VORBIS_missing_capture_pattern: return "not an Ogg stream (no page marker)";
    case VORBIS_invalid_stream_structure_version: return "unknown Ogg stream version";
    case VORBIS_continued_packet_flag_invalid: return "broken Ogg page sequence";
    case VORBIS_invalid_first_page: return "the first Ogg page is not a Vorbis header";
    case VORBIS_bad_packet_type: return "the Ogg stream is not Vorbis";
    case VORBIS_cant_find_last_page: return "cannot find the last Ogg page (truncated?)";
    case VORBIS_ogg_skeleton_not_supported: return "Ogg skeleton streams are not supported";
    // Codes without a case of their own keep their number in the message, so they can still be
    // told apart.
    default: return "broken Ogg Vorbis data (decoder error " + std::to_string(error) + ")";
  }
}

ClipLoad fail(const std::string& name, const std::string& problem) { return {nullptr, name + ": " + problem}; }

// Walks the Ogg pages: a whole file is a chain of complete pages whose last
// one is marked end-of-stream. The decoder alone would play a file cut short
// as a shorter sound, and a half-downloaded asset should be refused instead.
bool pages_complete(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kHeader = 27;
  constexpr std::uint8_t kEndOfStream = 0x04;
  std::size_t at = 0;
  bool ended = false;
  while (at < bytes.size()) {
    // The size test comes first so that the marker compare and the reads at offsets 5 and 26 stay
    // inside the buffer. Empty input skips the loop and returns false, because `ended` starts out
    // false.
    if (bytes.size() - at < kHeader || std::memcmp(bytes.data() + at, "OggS", 4) != 0) return false;
    std::size_t segments = bytes[at + 26];
    if (bytes.size() - at < kHeader + segments) return false;
    std::size_t body = 0;
    // Each table entry gives one segment's length, so entries 255 and 10 make a 265-byte body and
    // a page of 27 + 2 + 265 = 294 bytes.
    for (std::size_t i = 0; i < segments; ++i) body += bytes[at + kHeader + i];
    std::size_t page = kHeader + segments + body;
    if (bytes.size() - at < page) return false;
    // Overwritten on each page, so the last page's flag decides the result.
    ended = (bytes[at + 5] & kEndOfStream) != 0;
    at += page;
  }
  return ended;
}

}  // namespace

ClipLoad decode_ogg(std::span<const std::uint8_t> bytes, const std::string& name) {
  // Has to precede the open, which takes the length as an int.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail(name, "file too large");
  if (!pages_complete(bytes)) return fail(name, "the Ogg stream is cut short or broken (truncated?)");
  int error = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!vorbis) return fail(name, describe(error));

  stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  if (info.channels != 1 && info.channels != 2) {
    stb_vorbis_close(vorbis);
    return fail(name, "unsupported channel count " + std::to_string(info.channels));
  }

  auto clip = std::make_shared<Clip>();
  clip->name = name;
  clip->channels = info.channels;
  clip->sample_rate = static_cast<int>(info.sample_rate);
  unsigned expected = stb_vorbis_stream_length_in_samples(vorbis);
  clip->samples.reserve(static_cast<std::size_t>(expected) * info.channels);

  std::vector<short> block(4096 * static_cast<std::size_t>(info.channels));
  for (;;) {
    // The call takes the block size in shorts but returns frames per channel: a stereo block of
    // 8192 shorts yields at most 4096 frames, so frames * channels shorts are copied out.
    int frames = stb_vorbis_get_samples_short_interleaved(vorbis, info.channels, block.data(),
                                                          static_cast<int>(block.size()));
    if (frames <= 0) break;
    clip->samples.insert(clip->samples.end(), block.begin(), block.begin() + frames * info.channels);
  }
  // Read before the close, which frees the decoder.
  int decode_error = stb_vorbis_get_error(vorbis);
  stb_vorbis_close(vorbis);

  if (decode_error != VORBIS__no_error && decode_error != VORBIS_need_more_data && clip->samples.empty())
    return fail(name, describe(decode_error));
  if (clip->samples.empty()) return fail(name, "no audio data");
  return {std::move(clip), {}};
}

}  // namespace nw::audio
