/*
 * Runs the game headless and checks exit codes, printed JSON lines and world state. Scenario tests
 * write their commands to a temporary file and pass it to run_headless; TapCounter, placed on an
 * object of the fixture scene, turns the resulting touches into a number that probes can read.
 * Session tests play frames by hand while recording them, then replay the file and compare states.
 * The last tests use the game's own scenes. Paths are relative, so the working directory has to be
 * the source folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless.h"
#include "platform/core/core.h"
#include "platform/input/input.h"

using namespace nw;

// Counts fingers landing; shows the lamp after three.
class TapCounter : public Behaviour {
  NW_TYPE(TapCounter, Behaviour)
  int taps = 0;
  int step = 1;
  void describe(Describe& d) override { d.field("taps", taps).field("step", step); }
  void update() override {
    // A finger that stays down is not counted again in its later phases, since only Began passes
    // the test.
    for (const Touch& t : input(world()).touches())
      if (t.phase == TouchPhase::Began) {
        taps += step;
        // Six means three landings at a step of 2, which the fixture scene has to supply; at the
        // default step of 1 it would take six.
        if (taps >= 6) world().find_any("Lamp")->set_active(true);
      }
  }
};
NW_REGISTER_SCRIPT(TapCounter)

namespace {

// The counter n lasts across calls and gives each scenario of this process its own file. The
// temporary stream closes at the end of its statement, so the text is on disk before the path is
// returned.
std::string write_scenario(const std::string& text) {
  static int n = 0;
  std::string f = "/tmp/nw_scenario_" + std::to_string(::getpid()) + "_" + std::to_string(n++) + ".txt";
  std::ofstream(f) << text;
  return f;
}

int run(const std::string& scenario_text, std::string& output) {
  Options o;
  o.headless = true;
  o.quiet = true;
  o.data_dir = "tests/driver/fixture";
  o.prefs_dir = "/tmp/nw_driver_prefs_" + std::to_string(::getpid());
  o.scenario = write_scenario(scenario_text);
  std::ostringstream out;
  int code = run_headless(o, out);
  output = out.str();
  return code;
}

TEST(HeadlessDriver, TapsDriveAFixtureSceneAndProbesPrintJsonLines) {
  std::string out;
  // Fingers land at 0.2, 0.3 and 0.5 s, twice through tap and once through a separate down and up.
  // Each adds 2, so the probes read 0 before them and 6 after.
  int code = run(R"(# three taps light the lamp
at 0.1 probe field Counter TapCounter taps
at 0.2 tap 100 100
at 0.3 down 1 50 50
at 0.4 up 1
at 0.5 tap 10 10
at 0.6 probe field Counter TapCounter taps
at 0.6 probe active Lamp
at 0.7 expect field Counter TapCounter taps == 6
at 0.8 end
)", out);
  EXPECT_EQ(code, 0) << out;
  std::istringstream lines(out);
  std::vector<nlohmann::json> js;
  for (std::string l; std::getline(lines, l);) js.push_back(nlohmann::json::parse(l));
  ASSERT_GE(js.size(), 4u);
  // Probes print in scenario order, so the first three entries are those at 0.1, 0.6 and 0.6 s.
  EXPECT_EQ(js[0]["value"], 0);
  EXPECT_EQ(js[0]["script"], "TapCounter");
  EXPECT_EQ(js[1]["value"], 6);
  EXPECT_EQ(js[2]["probe"], "active");
  EXPECT_EQ(js[2]["value"], true);
}

TEST(HeadlessDriver, BadScenariosAreObvious) {
  struct Case {
    const char* text;
    int code;
    const char* message;
  };
  // Code 2 goes with faults in the scenario text itself, code 3 with commands that parse but fail
  // against the running scene. In the last case nothing taps, so the counter is still 0 where 5 is
  // expected.
  for (const Case& c : {Case{"at 1 jump 3\n", 2, "unknown command \"jump\""},
                        Case{"at x tap 1 1\n", 2, "expected \"at SECONDS COMMAND"},
                        Case{"at 2 tap 1 1\nat 1 back\n", 2, "times must not go backwards"},
                        Case{"at 0.1 probe field Nobody TapCounter taps\n", 3, "no object \"Nobody\""},
                        Case{"at 0.1 probe field Counter TapCounter speed\n", 3, "has no field \"speed\""},
                        Case{"at 0.1 expect field Counter TapCounter taps == 5\n", 3, "expected == 5, got 0"}}) {
    std::string out;
    // A message may arrive on stderr or in the output stream, so both are searched together. The
    // capture must be collected in each round, because gtest allows one stderr capture at a time.
    testing::internal::CaptureStderr();
    int code = run(c.text, out);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_NE((err + out).find(c.message), std::string::npos) << c.text << "\n" << err << out;
  }
}

TEST(HeadlessDriver, SameSeedSameRun) {
  // A fixed frame time and a seed make runs repeat exactly.
  Options o;
  o.headless = true;
  o.quiet = true;
  o.data_dir = "tests/driver/fixture";
  o.seconds = 1;
  std::ostringstream a, b;
  EXPECT_EQ(run_headless(o, a), 0);
  EXPECT_EQ(run_headless(o, b), 0);
  EXPECT_EQ(a.str(), b.str());
}

}  // namespace

#include "app/game_setup.h"
#include "app/session_record.h"
#include "platform/ads/touch_routing.h"

namespace {

// Plays a little session the way the desktop loop does, recording it.
std::string record_session(int taps_at_frame) {
  // The name depends only on the process id, so a second call uses the same path; a recording has
  // to be replayed before the next one is made.
  std::string file = "/tmp/nw_session_" + std::to_string(::getpid()) + ".rec";
  Options o;
  o.headless = true;
  o.quiet = true;
  o.data_dir = "tests/driver/fixture";
  o.prefs_dir = "/tmp/nw_driver_prefs_" + std::to_string(::getpid());
  o.seed = 11;
  World w;
  Settings s;
  std::vector<std::string> problems;
  EXPECT_TRUE(boot_world(w, s, o, problems));
  std::string err;
  EXPECT_TRUE(load_start_scene(w, o, err));
  SessionRecorder rec;
  // The recording opens after the start scene has loaded, because it stores that scene's name
  // along with the seed.
  EXPECT_TRUE(rec.open(file, o.seed, w.active_scene_name(), err));
  for (int f = 0; f < 200; ++f) {
    // With 40, fingers land at frames 0, 40, 80, 120 and 160 and lift two frames later. The value
    // must be above 2, or the remainder never reaches 2 and no finger is lifted; zero would divide
    // by zero.
    if (f % taps_at_frame == 0) {
      route_finger_down(w, 1, {100.0f + f, 50});
      rec.down(1, {100.0f + f, 50});
    }
    if (f % taps_at_frame == 2) {
      route_finger_up(w, 1);
      rec.up(1);
    }
    // The times cycle through 0.015, 0.017 and 0.019 s, so three frames take 0.051 s and all 200
    // about 3.4 s. That leaves room for the three state checks the replay test asks for.
    float dt = 0.015f + 0.002f * static_cast<float>(f % 3);  // uneven, as a real desktop frame is
    w.frame(dt);
    // This follows the frame so that the recorder sees the state the frame left, with the same dt
    // that produced it.
    rec.frame_done(w, dt);
  }
  rec.close();
  return file;
}

TEST(SessionReplay, ARecordedSessionReplaysToTheSameState) {
  std::string file = record_session(40);
  ReplayResult r = replay_session(file, "tests/driver/fixture", "/tmp/nw_driver_prefs_" + std::to_string(::getpid()));
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.frames, 200u);
  EXPECT_GE(r.hashes_checked, 3);
}

TEST(SessionReplay, AChangedSessionReportsTheFirstFrameThatDiffers) {
  std::string file = record_session(40);
  // Drop the second finger-down (frame 40, 0.68 s in): the counter differs from then on.
  std::ifstream in(file);
  std::stringstream ss;
  std::string line;
  int downs = 0;
  while (std::getline(in, line)) {
    // The rfind call tests whether the line starts with "d ". The counter moves only on such
    // lines, so just the second finger-down is dropped and its finger-up stays in the file.
    if (line.rfind("d ", 0) == 0 && ++downs == 2) continue;
    ss << line << "\n";
  }
  in.close();
  // Opening the path for writing empties it, so the whole text has to be in ss by now.
  std::ofstream(file) << ss.str();
  ReplayResult r = replay_session(file, "tests/driver/fixture", "/tmp/nw_driver_prefs_" + std::to_string(::getpid()));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("the state differs at frame"), std::string::npos) << r.message;
  // The first check, after one second of game time, already catches it.
  EXPECT_EQ(r.hashes_checked, 1) << r.message;
  // Frame 40 comes before the first check at one second, so no match later than the starting state
  // can be reported.
  EXPECT_NE(r.message.find("last matched at frame 0"), std::string::npos) << r.message;
}

}  // namespace

namespace {

// The README's example runs against the real game: menu, consent, difficulty, level, a walk.
TEST(ReadmeExample, FirstStepsScenarioRunsToTheEnd) {
  Options o;
  o.headless = true;
  o.quiet = true;
  o.scenario = "tools/scenarios/first_steps.scenario";
  o.prefs_dir = "/tmp/nw_readme_prefs_" + std::to_string(::getpid());
  // Process ids can recur, so the folder is removed first to start without preferences left from
  // an earlier run.
  std::filesystem::remove_all(o.prefs_dir);
  std::ostringstream out;
  EXPECT_EQ(run_headless(o, out), 0) << out.str();
  EXPECT_NE(out.str().find("\"scene\":\"Scene1\""), std::string::npos) << out.str();
}

}  // namespace

#include "game/BetweenScenesValues.h"
#include "player/SaveSensitivityData.h"

namespace {

// Each visit to the menu brings its keepers again; only one of each survives,
// so a long evening of play does not pile objects up.
TEST(MenuKeepers, OneOfEachSurvivesRepeatedMenuLoads) {
  Options o;
  o.headless = true;
  o.quiet = true;
  o.prefs_dir = "/tmp/nw_keepers_prefs_" + std::to_string(::getpid());
  World w;
  Settings s;
  std::vector<std::string> problems;
  ASSERT_TRUE(boot_world(w, s, o, problems));
  std::string err;
  for (int visit = 0; visit < 3; ++visit) {
    ASSERT_TRUE(w.load_scene_now(*w.scene_by_name("Menu")));
    // The frame lets the newly loaded scripts run and remove duplicates before the next load or
    // count.
    w.frame(0.02f);
  }
  // The count is taken after three visits, once the keepers exist, so a fourth visit must leave it
  // unchanged.
  size_t before = w.object_count();
  ASSERT_TRUE(w.load_scene_now(*w.scene_by_name("Menu")));
  w.frame(0.02f);
  EXPECT_EQ(w.find_objects_of_type<BetweenScenesValues>().size(), 1u);
  EXPECT_EQ(w.find_objects_of_type<SaveSensitivityData>().size(), 1u);
  EXPECT_EQ(w.object_count(), before);
}

}  // namespace
