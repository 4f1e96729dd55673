// The level start in the level fixture: the difficulty table, the cleared
// overlays, and the fade-in with the controls appearing 8 seconds in.
#include <gtest/gtest.h>

#include "game/BetweenScenesValues.h"
#include "player/PlayerHealth.h"
#include "tests/player/scene_kit.h"

namespace {

// Each test loads the level into a fresh world, runs one frame so that the start-up scripts act,
// and then reads the results from the scene. The difficulty tests set the global flags before that
// load and compare the tuned fields with one Row of expected values. The others step the world's
// time forward and check overlays, fades and controls at chosen moments, with the clock running or
// stopped.
struct Row {
  const char* name;
  bool easy, medium, hard;
  float momDamage, shortDrain, longDrain, teleport, follow;
};
// The test library calls this to show a failing row by its name instead of dumping its bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

struct LevelStart : ::testing::Test {
  nw::World w;
  void SetUp() override {
    kit::prepare(w);
    kit::clear_difficulty();
  }
  // The flags are static and outlive the world, so a difficulty left set would leak into whichever
  // test runs next.
  void TearDown() override { kit::clear_difficulty(); }
  void start() {
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(kit::load_level(w));
    w.frame(0.02f);
  }
  // A number field of a script that the antagonists own, read by name.
  float field(const char* object, const char* type, const char* name) {
    nw::Component* c = w.find(object)->get_component(*w.types().find(type));
    // A fatal assertion cannot be used in a function that returns a value, so a missing script is
    // recorded as a failure and read as 0.
    EXPECT_TRUE(c) << object << " has no " << type;
    return c ? nw::component_field(*c, name)->get<float>() : 0.0f;
  }
  nw::Image& image(const char* path) { return *w.find(path)->get_component<nw::Image>(); }
  bool shown(const char* path) { return w.find_any(path)->active_self(); }
};

class Difficulty : public LevelStart, public ::testing::WithParamInterface<Row> {};

TEST_P(Difficulty, TuningValuesFollowTheChosenRow) {
  const Row& r = GetParam();
  // All three flags are written, including the false ones, and before start(), because the tuning
  // is checked after a single frame.
  BetweenScenesValues::difficultyEasy = r.easy;
  BetweenScenesValues::difficultyMedium = r.medium;
  BetweenScenesValues::difficultyHard = r.hard;
  start();
  EXPECT_FLOAT_EQ(w.find("Player")->get_component<PlayerHealth>()->Mom_Damage, r.momDamage);
  EXPECT_FLOAT_EQ(field("Vethra", "NPCMovement", "killTimeShortDist"), r.shortDrain);
  EXPECT_FLOAT_EQ(field("Vethra", "NPCMovement", "killTimeLongDist"), r.longDrain);
  EXPECT_FLOAT_EQ(field("Vethra", "NPCMovement", "teleportRepeating"), r.teleport);
  EXPECT_FLOAT_EQ(field("Mom", "AIfollow", "followSpeed"), r.follow);
}

// The row with no flag set expects the numbers stored in the scene itself. The last two rows set
// two flags at once to pin the order of precedence: easy and medium each beat hard. The final
// lambda puts the row's name into the test name, so names may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, Difficulty,
    ::testing::Values(Row{"Easy", true, false, false, 10, 30, 15, 30, 2.5f},
                      Row{"Medium", false, true, false, 25, 60, 30, 25, 3.2f},
                      Row{"Hard", false, false, true, 45, 100, 50, 10, 3.8f},
                      Row{"NoneKeepsTheScenesValues", false, false, false, 7, 11, 5, 40, 2.0f},
                      Row{"EasyWinsOverHard", true, false, true, 10, 30, 15, 30, 2.5f},
                      Row{"MediumWinsOverHard", false, true, true, 25, 60, 30, 25, 3.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelStart, DamageOverlaysClearAtOnceAndTheEndScreensFadeOutInASecond) {
  start();
  for (const char* overlay : {"Canvas/Blood", "Canvas/Riven"}) {
    EXPECT_EQ(image(overlay).color.a, 0.0f) << overlay;
    EXPECT_GT(image(overlay).color.r, 0.0f) << overlay << " keeps its colour";
  }
  // One frame of 0.02 s has passed, so a fade of one second should still be near 0.98.
  EXPECT_GT(image("Canvas/EndText").faded_alpha(), 0.9f);
  nw::test::step(w, 1.0);
  EXPECT_EQ(image("Canvas/EndText").faded_alpha(), 0.0f);
  EXPECT_EQ(image("Canvas/BlackEnd").faded_alpha(), 0.0f);
  EXPECT_EQ(image("Canvas/BlackEnd").color.a, 1.0f);  // the colour itself is left alone
}

TEST_F(LevelStart, PictureIsBlackForFourSecondsFadesInOverFourAndThenTheControlsAppear) {
  start();
  const char* controls[] = {"Canvas/Joystick", "Canvas/Swipe", "Canvas/OptionButton", "Canvas/MapButton"};
  nw::test::step(w, 3.9);
  EXPECT_EQ(image("Canvas/FadeBlack").shown_alpha(), 1.0f);
  nw::test::step(w, 2.1);  // 6 s
  // Halfway through the fade from 4 s to 8 s: (8 - 6) / 4 = 0.5. The tolerance of 0.03 equals 0.12
  // s of fading.
  EXPECT_NEAR(image("Canvas/FadeBlack").shown_alpha(), 0.5f, 0.03f);
  nw::test::step(w, 1.9);  // 7.9 s
  for (const char* c : controls) EXPECT_FALSE(shown(c)) << c;
  // Crosses the 8 s mark, from 7.9 to 8.1 s.
  nw::test::step(w, 0.2);
  EXPECT_EQ(image("Canvas/FadeBlack").shown_alpha(), 0.0f);
  for (const char* c : controls) EXPECT_TRUE(shown(c)) << c;
  EXPECT_EQ(w.missing_reference_count(), 0);
}

TEST_F(LevelStart, PausedGameHoldsTheFadeAndTheControls) {
  start();
  // Stops one second into the fade, so the held value lies between black and clear and any drift
  // would show.
  nw::test::step(w, 5.0);
  w.time().set_scale(0);
  float held = image("Canvas/FadeBlack").shown_alpha();
  nw::test::step(w, 30.0);
  EXPECT_EQ(image("Canvas/FadeBlack").shown_alpha(), held);
  // Some 35 s have been stepped, far beyond 8, so a timer that ignored the time scale would have
  // shown the joystick by now.
  EXPECT_FALSE(shown("Canvas/Joystick"));
  w.time().set_scale(1);
  // 5 + 3.1 = 8.1 s of game time: the wait resumes where it stopped and does not start over.
  nw::test::step(w, 3.1);
  EXPECT_TRUE(shown("Canvas/Joystick"));
}

}  // namespace
