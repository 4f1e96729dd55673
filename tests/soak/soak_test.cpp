// Hours of random play headless: taps over every panel, drags on the look pad,
// the joystick held in random directions, the back key now and then. Nothing
// may crash, and the object count and memory must stay flat.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/headless.h"

namespace {

#ifdef NW_SOAK_SECONDS
// Under the sanitizers: a shorter run, and no memory check, as the address
// sanitizer holds freed memory back in its quarantine on purpose.
constexpr int kSoakSeconds = NW_SOAK_SECONDS;
constexpr bool kCheckMemory = false;
#else
constexpr int kSoakSeconds = 7200;
constexpr bool kCheckMemory = true;
#endif

TEST(Soak, RandomPlayKeepsObjectsAndMemoryFlat) {
  std::string dir = "/tmp/nw_soak_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string scenario = dir + "/soak.scenario";
  std::ofstream(scenario) << "at 0.6 click Canvas/GDPRMenu/Accept\n"
                             "at 1.2 click Canvas/MenuButtons/Play\n"
                             "at 1.6 click Canvas/DifficultyMenu/Buttons/Easy\n"
                             "wait_until active Canvas/Joystick == true timeout 15\n"
                             "soak " << kSoakSeconds << "\nend\n";
  nw::Options o;
  o.headless = true;
  o.quiet = true;
  o.seed = 20261224;
  o.scenario = scenario;
  o.prefs_dir = dir + "/prefs";
  o.seconds = kSoakSeconds + 120;
  std::ostringstream out;
  ASSERT_EQ(nw::run_headless(o, out), 0) << out.str().substr(0, 2000);
  std::istringstream lines(out.str());
  std::vector<long> objects_in_level, rss;
  int reports = 0;
  for (std::string l; std::getline(lines, l);) {
    auto j = nlohmann::json::parse(l, nullptr, false);
    if (j.is_discarded() || !j.contains("soak")) continue;
    ++reports;
    if (j["scene"] == "Scene1") objects_in_level.push_back(j["objects"].get<long>());
    rss.push_back(j["rss_kb"].get<long>());
  }
  ASSERT_GE(reports, kSoakSeconds / 60);
  ASSERT_GE(objects_in_level.size(), 2u);
  // The level's own objects come and go (hints, scares); the count never climbs.
  auto [lo, hi] = std::minmax_element(objects_in_level.begin(), objects_in_level.end());
  EXPECT_LE(*hi - *lo, 60) << "objects between " << *lo << " and " << *hi;
  // Memory after the first minutes stays within a few megabytes.
  long warm = rss[std::min<size_t>(5, rss.size() - 1)];
  long peak = *std::max_element(rss.begin(), rss.end());
  if (kCheckMemory) {
    EXPECT_LE(peak - warm, 8 * 1024) << "resident " << warm << " kB after warm-up, peak " << peak << " kB";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
