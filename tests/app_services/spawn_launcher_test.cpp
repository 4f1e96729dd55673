// The desktop launcher runs its helper with an argument array: the address
// reaches the program as one argument, whatever characters it holds.
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

#include "platform/app/url_launcher.h"
#include "platform/core/log.h"

namespace nw {
namespace {

namespace fs = std::filesystem;

// Polls until every helper has finished (at most a few seconds).
void wait_done(SpawnLauncher& l, Log& log) {
  for (int i = 0; i < 500 && l.running() > 0; ++i) {
    l.poll(log);
    if (l.running() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(l.running(), 0u) << "helper program did not finish";
}

TEST(SpawnLauncher, PassesTheAddressAsOneArgumentWithNoShell) {
  fs::path dir = fs::temp_directory_path() / ("nw_spawn_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // With a shell, ';' would end the command and "$(...)" would run; here
  // `touch` must receive it whole and make one file of exactly this name.
  std::string name = "a b;c|d$(touch x)'e\"&f";
  SpawnLauncher l("touch");
  Log log;
  LaunchResult r = l.open((dir / name).string());
  ASSERT_TRUE(r.ok) << r.error;
  wait_done(l, log);

  EXPECT_TRUE(fs::exists(dir / name));
  EXPECT_FALSE(fs::exists(dir / "a"));
  EXPECT_FALSE(fs::exists("x"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_FALSE(log.contains("could not open"));
  fs::remove_all(dir);
}

TEST(SpawnLauncher, AHelperThatFailsIsReportedWhenItFinishes) {
  SpawnLauncher l("false");
  Log log;
  ASSERT_TRUE(l.open("https://nightwood.example/games").ok);
  wait_done(l, log);
  EXPECT_TRUE(log.contains("\"false\" could not open https://nightwood.example/games (exit status 1)"));
}

TEST(SpawnLauncher, AMissingHelperFailsAtOnceNamingIt) {
  SpawnLauncher l("nw-no-such-opener");
  LaunchResult r = l.open("https://nightwood.example/games");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("\"nw-no-such-opener\""), std::string::npos) << r.error;
  EXPECT_EQ(l.running(), 0u);
}

}  // namespace
}  // namespace nw
