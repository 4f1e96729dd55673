// The on-screen joystick through the interface's pointer routing: a finger
// pressed on the 200 × 200 background at the screen centre, dragged, lifted.
#include <gtest/gtest.h>

#include "tests/player/scene_kit.h"

using nw::Vec2;

namespace {

struct Joystick : ::testing::Test {
  nw::World w;
  NewJoystickScript* stick = nullptr;
  nw::RectTransform* knob = nullptr;
  const Vec2 centre{640, 360};
  void SetUp() override {
    kit::prepare(w);
    nw::GameObject& c = kit::canvas(w);
    stick = &kit::joystick(w, c, 3);
    knob = w.find("Canvas/Joystick/Knob")->get_component<nw::RectTransform>().get();
    w.frame(0.02f);
  }
  void press(Vec2 at) {
    nw::input(w).finger_down(1, at);
    w.frame(0.02f);
  }
  void drag(Vec2 to) {
    nw::input(w).finger_move(1, to);
    w.frame(0.02f);
  }
  void lift() {
    nw::input(w).finger_up(1);
    w.frame(0.02f);
  }
};

TEST_F(Joystick, FingerRightOfCentreDeflectsAQuarterAndMovesTheKnobAThirdOfThat) {
  press(centre + Vec2{50, 0});
  EXPECT_NEAR(stick->inputDir.x, 0.25f, 1e-5);
  EXPECT_NEAR(stick->inputDir.y, 0.0f, 1e-5);
  EXPECT_NEAR(knob->anchored_position().x, 50.0f / 3.0f, 1e-3);
  EXPECT_NEAR(knob->anchored_position().y, 0.0f, 1e-3);
  // Forward is up the screen.
  drag(centre + Vec2{0, -40});
  EXPECT_NEAR(stick->inputDir.x, 0.0f, 1e-5);
  EXPECT_NEAR(stick->inputDir.y, -0.2f, 1e-5);
}

TEST_F(Joystick, PressAtThePivotLeavesTheStickCentred) {
  press(centre);
  EXPECT_EQ(stick->inputDir, (Vec2{0, 0}));
  EXPECT_NEAR(knob->anchored_position().length(), 0.0f, 1e-4);
}

TEST_F(Joystick, DragFarOutsideIsCutToUnitLengthAndTheKnobStopsAtAThird) {
  press(centre + Vec2{10, 10});
  drag(centre + Vec2{600, 300});  // far off the background: the pressing finger still drives it
  Vec2 want = Vec2{600, 300}.normalized();
  EXPECT_NEAR(stick->inputDir.length(), 1.0f, 1e-5);
  EXPECT_NEAR(stick->inputDir.x, want.x, 1e-5);
  EXPECT_NEAR(stick->inputDir.y, want.y, 1e-5);
  EXPECT_NEAR(knob->anchored_position().x, want.x * 200 / 3, 1e-3);
  EXPECT_NEAR(knob->anchored_position().y, want.y * 200 / 3, 1e-3);
  // Inside the circle the stick is not cut.
  drag(centre + Vec2{100, 100});
  EXPECT_NEAR(stick->inputDir.x, 0.5f, 1e-5);
  EXPECT_NEAR(stick->inputDir.y, 0.5f, 1e-5);
}

TEST_F(Joystick, LiftingAnywhereOrResettingCentresAtOnce) {
  press(centre + Vec2{40, 60});
  drag({5, 5});
  ASSERT_GT(stick->inputDir.length(), 0.9f);
  lift();
  EXPECT_EQ(stick->inputDir, (Vec2{0, 0}));
  EXPECT_NEAR(knob->anchored_position().length(), 0.0f, 1e-4);

  // A finger held still keeps its deflection; the bound reset clears it.
  press(centre + Vec2{-60, 0});
  nw::test::step(w, 0.5);
  EXPECT_NEAR(stick->inputDir.x, -0.3f, 1e-5);
  ASSERT_TRUE(w.call_operation(*stick, "resetJoystick"));
  EXPECT_EQ(stick->inputDir, (Vec2{0, 0}));
  EXPECT_NEAR(knob->anchored_position().length(), 0.0f, 1e-4);
}

TEST_F(Joystick, FingerOffTheStickDoesNotTouchIt) {
  press({100, 600});
  drag({200, 650});
  EXPECT_EQ(stick->inputDir, (Vec2{0, 0}));
}

}  // namespace
