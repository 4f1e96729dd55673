// Loading clips: the committed files decode to the same sound whichever
// format holds it, and every broken file is refused with its name and the
// reason, never a crash or a half-read clip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/audio/audio.h"

namespace nw::audio {
namespace {

namespace fs = std::filesystem;

// Feeds good and damaged sound data to the clip loader and checks either the decoded samples or
// the wording of the refusal. Files go through load_clip by path, while WAVs generated by make_wav
// go to decode_clip as bytes with a name to report; both give a ClipLoad that is true on success
// and otherwise carries an error starting with that path or name. The BrokenFiles fixture puts
// damaged bytes on disk for the path route. Committed sounds are opened by relative path, so the
// working directory must be the one holding assets and tests.
std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators take the bytes raw, without skipping whitespace. A file that cannot be
  // opened gives an empty vector, so callers check the result before indexing it.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed load is recorded with its reason but does not stop the test, so callers must assert on
// the pointer before using it.
ClipPtr load_or_fail(const fs::path& path) {
  ClipLoad load = load_clip(path);
  EXPECT_TRUE(load) << load.error;
  return load.clip;
}

TEST(ClipLoading, CommittedWavAndOggFilesHoldTheSameSound) {
  ClipPtr ogg = load_or_fail("assets/sounds/menu_click.ogg");
  ClipPtr wav16 = load_or_fail("tests/audio/data/menu_click_16bit_mono.wav");
  ClipPtr wav8 = load_or_fail("tests/audio/data/menu_click_8bit_stereo.wav");
  ASSERT_TRUE(ogg && wav16 && wav8);

  EXPECT_EQ(ogg->channels, 1);
  EXPECT_EQ(wav16->channels, 1);
  EXPECT_EQ(wav8->channels, 2);
  for (const ClipPtr& clip : {ogg, wav16, wav8}) {
    EXPECT_EQ(clip->sample_rate, 22050) << clip->name;
    EXPECT_NEAR(clip->duration(), 0.32, 0.005) << clip->name;
  }
  // The loop below indexes all three clips by the Ogg's frame count, so a mismatch has to end the
  // test here rather than read past a shorter clip.
  ASSERT_EQ(wav16->frames(), ogg->frames());
  ASSERT_EQ(wav8->frames(), ogg->frames());

  // Two Vorbis decoders agree to within rounding; 8-bit keeps the top byte,
  // so it may be off by one step of 256 as well. A byte-order or
  // signed/unsigned slip would be off by thousands.
  int worst16 = 0, worst8 = 0, loudest = 0;
  for (std::size_t i = 0; i < ogg->frames(); ++i) {
    int reference = ogg->samples[i];
    loudest = std::max(loudest, std::abs(reference));
    worst16 = std::max(worst16, std::abs(wav16->samples[i] - reference));
    // Stereo samples are interleaved: frame i has its two channels at 2 * i and 2 * i + 1.
    worst8 = std::max(worst8, std::abs(wav8->samples[2 * i] - reference));
    EXPECT_EQ(wav8->samples[2 * i], wav8->samples[2 * i + 1]) << "both channels carry the same click, frame " << i;
  }
  // Without this, three nearly silent clips would agree with each other and pass.
  EXPECT_GT(loudest, 10000) << "the click is normalised near full scale";
  EXPECT_LE(worst16, 64);
  EXPECT_LE(worst8, 64 + 256);
}

// A WAV built field by field, so each case breaks exactly one thing.
struct WavSpec {
  std::uint16_t format = 1, channels = 1, bits = 16;
  std::uint32_t rate = 8000;
  std::uint32_t data_bytes = 64;        // what the data chunk claims
  std::uint32_t data_bytes_present = 64;  // what follows it
  bool with_fmt = true, with_data = true;
};

// Writes the chunks in file order with little-endian numbers. The spec's values are not checked,
// so impossible ones reach the reader as they are.
std::vector<std::uint8_t> make_wav(const WavSpec& s) {
  std::vector<std::uint8_t> b;
  auto u16 = [&](std::uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
  };
  tag("RIFF");
  u32(0);  // patched below
  tag("WAVE");
  tag("LIST");  // an unknown chunk the reader must step over
  // The size says 3 although 4 bytes follow, because padding is not counted. A reader that steps
  // by 3 lands one byte early and misses the next chunk's tag.
  u32(3);
  for (char c : {'a', 'b', 'c', '\0'}) b.push_back(static_cast<std::uint8_t>(c));  // odd size, padded
  if (s.with_fmt) {
    tag("fmt ");
    u32(16);
    u16(s.format);
    u16(s.channels);
    u32(s.rate);
    // Bytes per frame: 16-bit mono gives 1 * 16 / 8 = 2, and 8-bit stereo also gives 2. At rate
    // 8000 the byte rate is then 16000.
    std::uint16_t align = static_cast<std::uint16_t>(s.channels * s.bits / 8);
    u32(s.rate * align);
    u16(align);
    u16(s.bits);
  }
  if (s.with_data) {
    tag("data");
    u32(s.data_bytes);
    // A predictable pattern, 0, 7, 14 and so on, wrapping at 256; the signedness check further
    // down relies on the first two bytes.
    for (std::uint32_t i = 0; i < s.data_bytes_present; ++i) b.push_back(static_cast<std::uint8_t>(i * 7));
  }
  // The RIFF size leaves out its own tag and size field. The default spec makes 120 bytes, so 112
  // is stored, low byte first.
  std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
  return b;
}

TEST(ClipLoading, WavReaderAcceptsWhatItShouldAndNamesWhatIsWrong) {
  struct Case {
    const char* what;
    WavSpec spec;
    const char* problem;  // nullptr: loads
  };
  WavSpec ok;
  // Works on a copy of the good spec, so one case's change never leaks into the next.
  auto with = [&](auto change) {
    WavSpec s = ok;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"16-bit mono", ok, nullptr},
      {"8-bit stereo", with([](WavSpec& s) { s.bits = 8; s.channels = 2; }), nullptr},
      {"odd trailing byte", with([](WavSpec& s) { s.data_bytes = s.data_bytes_present = 65; }), nullptr},
      {"truncated data", with([](WavSpec& s) { s.data_bytes = 4000; }), "runs past the end"},
      {"24-bit", with([](WavSpec& s) { s.bits = 24; }), "bit depth 24"},
      {"float samples", with([](WavSpec& s) { s.format = 3; s.bits = 32; }), "only PCM"},
      {"six channels", with([](WavSpec& s) { s.channels = 6; }), "channel count 6"},
      {"zero rate", with([](WavSpec& s) { s.rate = 0; }), "sample rate"},
      {"no format", with([](WavSpec& s) { s.with_fmt = false; }), "no format chunk"},
      {"no data", with([](WavSpec& s) { s.with_data = false; }), "no data chunk"},
      {"empty data", with([](WavSpec& s) { s.data_bytes = s.data_bytes_present = 0; }), "no audio data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = make_wav(c.spec);
    ClipLoad load = decode_clip(bytes, "door.wav");
    if (!c.problem) {
      ASSERT_TRUE(load) << load.error;
      EXPECT_EQ(load.clip->channels, c.spec.channels);
      // Whole frames only: 65 bytes of 16-bit mono give 65 / 2 = 32 frames and the odd byte is
      // dropped.
      EXPECT_EQ(load.clip->frames(), c.spec.data_bytes / (c.spec.channels * c.spec.bits / 8));
      continue;
    }
    EXPECT_FALSE(load);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(load.error.rfind("door.wav: ", 0), 0u) << load.error;
    EXPECT_NE(load.error.find(c.problem), std::string::npos) << load.error;
  }

  // 8-bit samples are unsigned around 128; they must come out signed.
  std::vector<std::uint8_t> bytes = make_wav(with([](WavSpec& s) { s.bits = 8; }));
  ClipPtr clip = decode_clip(bytes, "tick.wav").clip;
  ASSERT_TRUE(clip);
  // Byte 0 becomes -32768, the lowest 16-bit value, and byte 7 becomes -30976.
  EXPECT_EQ(clip->samples[0], -128 * 256);  // byte 0
  EXPECT_EQ(clip->samples[1], (7 - 128) * 256);
}

// Gives each test a scratch folder, made before it and removed with its contents afterwards. The
// process id in the name keeps test programs running at the same time out of each other's files.
class BrokenFiles : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("nw_audio_test_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    fs::path path = dir / name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is handed to a loader.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

TEST_F(BrokenFiles, EveryRefusalNamesTheFile) {
  std::vector<std::uint8_t> ogg = read_bytes("assets/sounds/door_open.ogg");
  // The steps below touch bytes up to index 2999 and copy the first 60, so a missing or tiny file
  // must stop the test here.
  ASSERT_GT(ogg.size(), 4000u);
  std::vector<std::uint8_t> scrambled = ogg;
  // The first 200 bytes stay intact, so the file still begins as an Ogg and fails later, in
  // decoding. XOR with a nonzero value changes every byte in the range.
  for (std::size_t i = 200; i < 3000; ++i) scrambled[i] ^= 0x5A;
  std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', '\n'};

  struct Case {
    fs::path path;
    const char* problem;
  };
  // Building this table writes the files, so they all exist before the first load; missing.ogg is
  // only named, and the last case passes the folder itself.
  const Case cases[] = {
      {dir / "missing.ogg", "cannot open"},
      {write("empty.ogg", {}), "empty file"},
      {write("notes.ogg", text), "not a WAV or Ogg Vorbis file"},
      {write("header_only.ogg", std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 60)), "truncated"},
      {write("scrambled.ogg", scrambled), "broken Vorbis"},
      {dir, "folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    ClipLoad load = load_clip(c.path);
    EXPECT_FALSE(load);
    EXPECT_EQ(load.error.rfind(c.path.string() + ": ", 0), 0u) << load.error;
    EXPECT_NE(load.error.find(c.problem), std::string::npos) << load.error;
  }
}

TEST_F(BrokenFiles, OggCutShortIsRefusedAtAnyLength) {
  // A download cut short would otherwise decode as a shorter sound (a
  // recording missing its last digits); every cut must be refused.
  std::vector<std::uint8_t> ogg = read_bytes("assets/sounds/door_open.ogg");
  // The whole file must decode first, or the refusals below could come from something other than
  // the cut.
  ASSERT_TRUE(decode_clip(ogg, "door_open.ogg"));
  for (double part : {0.01, 0.2, 0.5, 0.9, 0.999}) {
    SCOPED_TRACE(part);
    // Rounds down, so every cut really loses bytes: a 10000-byte file at 0.999 would keep 9990.
    auto cut = static_cast<std::ptrdiff_t>(static_cast<double>(ogg.size()) * part);
    // The same file is overwritten on each pass; opening it for output empties it first, so
    // nothing of the previous cut remains.
    fs::path path = write("cut.ogg", std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + cut));
    ClipLoad load = load_clip(path);
    EXPECT_FALSE(load);
    EXPECT_EQ(load.error, path.string() + ": the Ogg stream is cut short or broken (truncated?)");
  }
}

}  // namespace
}  // namespace nw::audio
