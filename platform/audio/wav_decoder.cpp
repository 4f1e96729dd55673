/*
 * Parses a RIFF/WAVE byte buffer and converts 8-bit or 16-bit PCM, mono or stereo, to a clip of
 * 16-bit samples. One pass over the chunks records the format fields and where the data lies; the
 * checks that need both wait until the pass ends, so the two chunks may come in either order. If
 * one of them is repeated, the last one counts. Failures return a null clip and a message.
 */
#include "platform/audio/wav_decoder.h"

#include <cstring>

namespace nw::audio {
namespace {

std::uint16_t read_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t read_u32(const std::uint8_t* p) {
  // Widened before the shifts: a top byte of 128 or more shifted by 24 would not fit a 32-bit
  // signed int.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

ClipLoad fail(const std::string& name, const std::string& problem) { return {nullptr, name + ": " + problem}; }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

ClipLoad decode_wav(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail(name, "not a RIFF/WAVE file");

  bool have_format = false;
  std::uint16_t channels = 0, bits = 0, block_align = 0;
  std::uint32_t rate = 0;
  const std::uint8_t* data = nullptr;
  std::size_t data_size = 0;

  // Chunks follow one another, each padded to an even length; unknown ones
  // (LIST, fact, cue ...) are skipped.
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    std::uint32_t size = read_u32(chunk + 4);
    std::size_t body = at + 8;
    // Compared with what is left, because `body + size` could wrap where size_t is 32 bits. The
    // loop condition keeps `body` within the buffer, so the subtraction cannot go below zero.
    if (size > bytes.size() - body) {
      return fail(name, "the '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                            "' chunk runs past the end of the file (truncated?)");
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return fail(name, "format chunk too short");
      const std::uint8_t* f = bytes.data() + body;
      std::uint16_t tag = read_u16(f);
      if (tag == kFormatExtensible) {
        // The real format tag is the first two bytes of the sub-format GUID.
        if (size < 40) return fail(name, "extensible format chunk too short");
        tag = read_u16(f + 24);
      }
      if (tag != kFormatPcm) return fail(name, "unsupported sample format " + std::to_string(tag) + " (only PCM)");
      channels = read_u16(f + 2);
      rate = read_u32(f + 4);
      block_align = read_u16(f + 12);
      bits = read_u16(f + 14);
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = bytes.data() + body;
      data_size = size;
    }
    // A 5-byte chunk at offset 12 has its body at 20 and the next chunk at 26. When the final pad
    // byte is absent, `at` lands one past the end and the loop stops.
    at = body + size + (size & 1u);
  }

  if (!have_format) return fail(name, "no format chunk");
  if (!data) return fail(name, "no data chunk");
  if (channels != 1 && channels != 2) return fail(name, "unsupported channel count " + std::to_string(channels));
  if (bits != 8 && bits != 16) return fail(name, "unsupported bit depth " + std::to_string(bits) + " (8 or 16)");
  if (rate == 0 || rate > 384000) return fail(name, "bad sample rate " + std::to_string(rate));
  // Channels and bits are already checked, so a match also rules out a zero divisor below. Stereo
  // 16-bit needs 2 * 16 / 8 = 4.
  if (block_align != channels * bits / 8) return fail(name, "block size does not match channels and bit depth");

  // A trailing partial frame is dropped rather than refused: some writers pad.
  std::size_t frames = data_size / block_align;
  if (frames == 0) return fail(name, "no audio data");

  auto clip = std::make_shared<Clip>();
  clip->name = name;
  clip->channels = channels;
  clip->sample_rate = static_cast<int>(rate);
  std::size_t count = frames * channels;
  clip->samples.resize(count);
  // The bytes 0, 128 and 255 become -32768, 0 and 32512.
  if (bits == 8) {
    // 8-bit WAV is unsigned with 128 as silence.
    for (std::size_t i = 0; i < count; ++i)
      clip->samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
  } else {
    // Assembled from bytes, so neither host byte order nor the alignment of `data` matters.
    for (std::size_t i = 0; i < count; ++i)
      clip->samples[i] = static_cast<std::int16_t>(read_u16(data + 2 * i));
  }
  return {std::move(clip), {}};
}

}  // namespace nw::audio
