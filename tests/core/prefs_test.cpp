/*
 * Tests the two stores that live in files, `Prefs` and `Settings`, with real files on disk.
 * Damaged or invalid content must be reported and replaced by defaults, and a stored file must be
 * whole at any moment. That last rule is tested by killing child processes in the middle of their
 * writes, which needs POSIX `fork` and signals. Results are read back through a second object or
 * parsed directly, so nothing is judged by the writer's memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/core.h"

using namespace nw;

namespace {

// The process id in the directory name keeps test runs at the same time apart. Files are not
// removed afterwards, so a test that needs a missing file has to delete it first.
std::string temp_file(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("nw_prefs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

TEST(Prefs, MissingKeysReadZeroAndValuesPersist) {
  std::string f = temp_file("a.json");
  std::filesystem::remove(f);
  Log log;
  {
    // Destroyed before the second object opens the file, so the values can reach `q` only through
    // the disk.
    Prefs p;
    p.open(f, &log);
    EXPECT_EQ(p.get_int("SensSlideData"), 0);
    p.set_int("SensSlideData", 37);
    p.set_int("GDPRoption", 1);
  }
  Prefs q;
  q.open(f, &log);
  EXPECT_EQ(q.get_int("SensSlideData"), 37);
  EXPECT_EQ(q.get_int("GDPRoption"), 1);
  EXPECT_EQ(q.get_int("GDPRconsentValue"), 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST(Prefs, CorruptFileIsReportedOnceReadAsEmptyAndReplacedCleanly) {
  std::string f = temp_file("corrupt.json");
  std::ofstream(f) << "{ \"SensSlideData\": 15";  // torn
  Log log;
  log.set_echo_level(LogLevel::Error);
  Prefs p;
  p.open(f, &log);
  EXPECT_EQ(p.get_int("SensSlideData"), 0);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find(f), std::string::npos);
  p.set_int("GDPRoption", 1);
  std::ifstream in(f);
  // With exceptions turned off, a parse failure comes back as a discarded value, which the next
  // line checks.
  auto j = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["GDPRoption"], 1);
}

TEST(Prefs, AKilledWriterNeverLeavesATornFile) {
  std::string f = temp_file("killed.json");
  {
    Prefs p;
    p.open(f, nullptr);
    // Leaves a complete file before the first kill, so the key must be present even if a child
    // dies before it has written anything.
    p.set_int("SensSlideData", 1);
  }
  for (int round = 0; round < 60; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Prefs p;
      p.open(f, nullptr);
      // Never ends by itself: the child must not return into the test framework and run the
      // remaining tests a second time.
      for (int i = 0;; ++i) {
        p.set_int("SensSlideData", i);
        p.set_int("Filler" + std::to_string(i % 50), i);  // larger files take longer to write
      }
    }
    // Waits between 1000 and 5999 microseconds, a different time from round to round (1000, 1397,
    // 1794 and so on), so the kill lands at different points of a write.
    usleep(static_cast<useconds_t>(1000 + (round * 397) % 5000));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so no writer is active while the file is read.
    waitpid(child, &status, 0);
    std::ifstream in(f);
    auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "torn file after round " << round;
    ASSERT_TRUE(j.contains("SensSlideData"));
  }
  // Leftover temporary files from killed writers do not matter to readers.
  Log log;
  Prefs p;
  p.open(f, &log);
  EXPECT_TRUE(log.lines().empty());
}

TEST(Settings, DefaultsValidationAndOverrides) {
  Settings s;
  EXPECT_TRUE(is_lower_hex(s.get_string("ads.app_key"), 8));
  EXPECT_TRUE(is_lower_alnum(s.get_string("ads.interstitial_unit_id"), 16));
  std::string f = temp_file("settings.json");
  std::ofstream(f) << R"json({"ads": {"app_key": "ABCDEF12", "interstitial_unit_id": "abcdefgh12345678"},
                          "web.maker_page": "javascript:alert(1)", "web.more_games_page": "https://example.org/games",
                          "unknown.key": 1})json";
  // A bad entry is reported and skipped without rejecting the rest: the valid unit id and games
  // page of the same file do take effect.
  auto problems = s.load(f);
  EXPECT_EQ(problems.size(), 3u);  // bad key case, bad address, unknown key
  EXPECT_EQ(s.get_string("ads.app_key"), "5f3c9a1e");  // default kept
  EXPECT_EQ(s.get_string("ads.interstitial_unit_id"), "abcdefgh12345678");
  EXPECT_EQ(s.get_string("web.more_games_page"), "https://example.org/games");
  // The refused script address must not have replaced the default.
  EXPECT_TRUE(is_web_address(s.get_string("web.maker_page")));
  // Two wrong schemes, a missing host, a space and a quotation mark.
  for (const char* bad : {"file:///etc/passwd", "http://", "https://a b", "ftp://x", "https://x\"y"})
    EXPECT_FALSE(is_web_address(bad)) << bad;
}

}  // namespace

namespace {

// The documented defaults beside the game must say what the code does.
TEST(Settings, TheDefaultsFileMatchesTheCode) {
  std::ifstream in("settings.defaults.json");
  ASSERT_TRUE(in) << "settings.defaults.json is missing; regenerate it with: nightwood --print-settings";
  auto j = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  // Compares parsed values, so spacing and key order in the file make no difference, but a
  // missing, extra or changed setting does.
  EXPECT_EQ(j, Settings().describe()) << "regenerate settings.defaults.json with: nightwood --print-settings";
}

}  // namespace
