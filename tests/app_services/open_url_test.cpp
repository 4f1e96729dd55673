// Opening web addresses: only http and https get through, and a headless
// game never starts another program.
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "platform/app/app_services.h"
#include "platform/core/world.h"

namespace nw {
namespace {

// Each test builds its own World, takes AppServices from app(w), makes its calls and then checks
// the return value together with what was left behind in opened_urls(), the launcher and the log.
// The first two tests cast the launcher to RecordingLauncher, so they hold only while a fresh
// World starts with that kind; the third swaps in a SpawnLauncher before opening anything. The
// last test covers quit(), which sets a request that is still readable after a frame has run.
TEST(OpenUrl, RefusesAnythingButPlainWebAddresses) {
  const char* refused[] = {
      "javascript:alert(1)",
      "file:///etc/passwd",
      "ftp://nightwood.example/",
      "nightwood.example/games",
      "https://",
      "https://nightwood.example/more games",
      "https://nightwood.example/\"onload",
      "https://nightwood.example/'x'",
      "https://nightwood.example/$(reboot)`id`",
      "https://nightwood.example/\ngames",
      "",
  };
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    // A new World for each address keeps the lists and the log empty at the start, so one address
    // cannot hide behind another's log line.
    World w;
    AppServices& a = app(w);
    EXPECT_FALSE(a.open_url(url));
    EXPECT_TRUE(a.opened_urls().empty());
    EXPECT_TRUE(static_cast<RecordingLauncher&>(a.launcher()).opened().empty());
    // The address is logged unchanged, even with quotes or a line break in it; the empty one gives
    // a bare pair of quotes.
    EXPECT_TRUE(w.log().contains(std::string("not opening \"") + url + "\""));
  }
}

TEST(OpenUrl, HeadlessRecordsAddressesInOrderAndStartsNothing) {
  World w;
  AppServices& a = app(w);
  EXPECT_TRUE(a.open_url("https://nightwood.example/games"));
  EXPECT_TRUE(a.open_url("http://nightwood.example/?from=menu&lang=sv"));
  w.frame(0.02f);

  std::vector<std::string> want = {"https://nightwood.example/games", "http://nightwood.example/?from=menu&lang=sv"};
  EXPECT_EQ(a.opened_urls(), want);
  EXPECT_EQ(static_cast<RecordingLauncher&>(a.launcher()).opened(), want);
  // No child process of any kind exists.
  errno = 0;
  // With WNOHANG, a child still running would give 0 and a finished one its process id, so -1 with
  // ECHILD means there is none.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST(OpenUrl, ALauncherThatCannotStartIsReportedNotRecorded) {
  World w;
  AppServices& a = app(w);
  a.set_launcher(std::make_unique<SpawnLauncher>("nw-no-such-opener"));
  EXPECT_FALSE(a.open_url("https://nightwood.example/games"));
  EXPECT_TRUE(a.opened_urls().empty());
  EXPECT_TRUE(w.log().contains("cannot open https://nightwood.example/games"));
  EXPECT_TRUE(w.log().contains("nw-no-such-opener"));
}

TEST(Quit, IsARequestTheLoopReadsAndTheFrameStillRuns) {
  World w;
  AppServices& a = app(w);
  EXPECT_FALSE(a.quit_requested());
  a.quit();
  // Asking twice must leave a single log line, as the count below checks.
  a.quit();
  w.frame(0.02f);
  EXPECT_TRUE(a.quit_requested());
  EXPECT_EQ(w.log().count("app: quit requested"), 1);
  EXPECT_EQ(w.time().frame_count(), 1u);
}

}  // namespace
}  // namespace nw
