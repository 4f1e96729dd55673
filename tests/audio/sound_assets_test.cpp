// The committed sounds: each one loads as the game expects, the loops meet
// themselves without a click, the list of files is documented, and the four
// recordings tell the codes the lock box opens with, in the time the record plays.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/audio/audio.h"

namespace nw::audio {
namespace {

namespace fs = std::filesystem;
const fs::path kSounds = "assets/sounds";

std::vector<fs::path> shipped_sounds() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kSounds))
    if (entry.path().extension() == ".ogg") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SoundAssets, EveryFileIsAShortMonoVorbisClip) {
  std::vector<fs::path> files = shipped_sounds();
  ASSERT_GE(files.size(), 50u);
  std::uintmax_t bytes = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    ClipLoad load = load_clip(file);
    ASSERT_TRUE(load) << load.error;
    EXPECT_EQ(load.clip->channels, 1);
    EXPECT_TRUE(load.clip->sample_rate == 22050 || load.clip->sample_rate == 44100) << load.clip->sample_rate;
    EXPECT_GT(load.clip->duration(), 0.1);
    EXPECT_LE(load.clip->duration(), 31.0);
    int peak = 0;
    for (std::int16_t s : load.clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000) << "normalised, not near silence";
    bytes += fs::file_size(file);
  }
  // A phone download: the whole folder stays small.
  EXPECT_LT(bytes, 6u * 1024 * 1024);
}

TEST(SoundAssets, LoopsJoinWithoutAJump) {
  // At the seam the last sample runs into the first; a jump larger than the
  // sound's own largest step from one sample to the next is a click each pass.
  const char* loops[] = {"music_drone",        "music_hunt",         "night_ambience",    "crickets",
                         "forest_wind",        "generator_run",      "record_crackle",    "heartbeat",
                         "maniac_breath_walk", "maniac_breath_hunt", "maniac_steps_walk", "maniac_steps_chase"};
  for (const char* name : loops) {
    SCOPED_TRACE(name);
    ClipLoad load = load_clip(kSounds / (std::string(name) + ".ogg"));
    ASSERT_TRUE(load) << load.error;
    const std::vector<std::int16_t>& s = load.clip->samples;
    int largest_step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest_step);
  }
}

TEST(SoundAssets, ReadmeDescribesEveryFileAndNoMissingOne) {
  std::string readme = read_text(kSounds / "README.md");
  ASSERT_FALSE(readme.empty());
  // Names in backticks, and numbered families written as `x_1.ogg` … `x_4.ogg`.
  std::set<std::string> documented;
  std::string previous;
  std::size_t previous_end = 0;
  for (std::size_t open = readme.find('`'); open != std::string::npos; open = readme.find('`', open + 1)) {
    std::size_t close = readme.find('`', open + 1);
    if (close == std::string::npos) break;
    std::string name = readme.substr(open + 1, close - open - 1);
    if (name.ends_with(".ogg")) {
      documented.insert(name);
      std::string stem = name.substr(0, name.rfind('_') + 1);
      if (previous == stem + "1.ogg" && readme.substr(previous_end, open - previous_end) == " … ") {
        int last = std::stoi(name.substr(stem.size()));
        for (int i = 2; i < last; ++i) documented.insert(stem + std::to_string(i) + ".ogg");
      }
      previous = name;
      previous_end = close + 1;
    }
    open = close;
  }

  std::set<std::string> shipped;
  for (const fs::path& file : shipped_sounds()) shipped.insert(file.filename().string());
  for (const std::string& file : shipped) EXPECT_TRUE(documented.count(file)) << file << " is not in the README";
  for (const std::string& file : documented) EXPECT_TRUE(shipped.count(file)) << "the README names a missing " << file;
}

TEST(SoundAssets, RecordingsTellTheLockBoxCodesWithinTheRecordsPlay) {
  // The codes the game's lock box opens with, by recording number.
  const std::map<int, std::vector<int>> codes = {{1, {3, 7, 1, 9}}, {2, {5, 0, 4, 2}}, {3, {8, 2, 6, 5}}, {4, {1, 6, 8, 3}}};
  const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

  nlohmann::json list = nlohmann::json::parse(read_text(kSounds / "recordings.json"));
  const auto& recordings = list.at("recordings");
  ASSERT_EQ(recordings.size(), 4u);
  std::set<int> seen;
  for (const auto& r : recordings) {
    int number = r.at("number").get<int>();
    SCOPED_TRACE(number);
    ASSERT_TRUE(codes.count(number));
    EXPECT_TRUE(seen.insert(number).second) << "each number once";
    std::vector<int> code = r.at("code").get<std::vector<int>>();
    EXPECT_EQ(code, codes.at(number));

    // The caption says the digits, in order, after the word "code".
    std::string text = r.at("text").get<std::string>();
    std::size_t at = text.find("code");
    ASSERT_NE(at, std::string::npos) << text;
    std::vector<int> spoken;
    std::string word;
    for (char c : text.substr(at) + ".") {
      if (std::isalpha(static_cast<unsigned char>(c))) {
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        continue;
      }
      for (int d = 0; d < 10; ++d)
        if (word == words[d]) spoken.push_back(d);
      word.clear();
    }
    EXPECT_EQ(spoken, code) << text;

    ClipLoad load = load_clip(kSounds / r.at("file").get<std::string>());
    ASSERT_TRUE(load) << load.error;
    EXPECT_GE(load.clip->duration(), 4.0);
    EXPECT_LE(load.clip->duration(), 7.2) << "the record plays for 8 seconds";
  }
}

}  // namespace
}  // namespace nw::audio
