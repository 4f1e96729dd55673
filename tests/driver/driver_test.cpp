#include <gtest/gtest.h>
#include <unistd.h>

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
    for (const Touch& t : input(world()).touches())
      if (t.phase == TouchPhase::Began) {
        taps += step;
        if (taps >= 6) world().find_any("Lamp")->set_active(true);
      }
  }
};
NW_REGISTER_SCRIPT(TapCounter)

namespace {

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
  for (const Case& c : {Case{"at 1 jump 3\n", 2, "unknown command \"jump\""},
                        Case{"at x tap 1 1\n", 2, "expected \"at SECONDS COMMAND"},
                        Case{"at 2 tap 1 1\nat 1 back\n", 2, "times must not go backwards"},
                        Case{"at 0.1 probe field Nobody TapCounter taps\n", 3, "no object \"Nobody\""},
                        Case{"at 0.1 probe field Counter TapCounter speed\n", 3, "has no field \"speed\""},
                        Case{"at 0.1 expect field Counter TapCounter taps == 5\n", 3, "expected == 5, got 0"}}) {
    std::string out;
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
