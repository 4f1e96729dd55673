// Touch look: a finger dragged over the look pad turns the body and pitches
// the head at the holder's sensitivity; the pitch stops at 80 degrees.
#include <gtest/gtest.h>

#include <cmath>

#include "player/CameraFollowExample.h"
#include "player/SensitivityHolder.h"
#include "tests/player/scene_kit.h"

using nw::Vec2;
using nw::Vec3;

namespace {

struct Look : ::testing::Test {
  nw::World w;
  nw::GameObject* body = nullptr;
  nw::GameObject* head = nullptr;
  nw::GameObject* headShown = nullptr;
  saveSensitivityData* holder = nullptr;
  CameraFollowExample* look = nullptr;
  Vec2 finger{640, 360};

  void SetUp() override {
    kit::prepare(w);
    nw::GameObject& canvas = kit::canvas(w);
    nw::GameObject& swipe = w.create("Swipe", &canvas.transform());
    swipe.add_component<nw::RectTransform>().size_delta = {1280, 720};
    // 10 pixels a frame at 50 frames a second reads as a full axis.
    auto& pad = swipe.add_component<nw::TouchPad>();
    pad.full_axis_speed = 500;

    holder = &w.create("SensHolder").add_component<saveSensitivityData>();
    headShown = &w.create("HeadShown");
    body = &w.create("Player");
    head = &w.create("Main Camera", &body->transform());
    head->transform().set_local_position({0, 1.6f, 0});
    look = &head->add_component<CameraFollowExample>();
    look->RotateJoystick = pad;
    look->player = body->transform();
    look->playerHead = head->transform();
    look->playerActive = *headShown;
    look->senseHolder = holder->game_object();
    nw::input(w).finger_down(1, finger);
    w.frame(0.02f);
  }
  // Drags by `per_frame` pixels every frame for `frames` frames.
  void drag(Vec2 per_frame, int frames) {
    for (int i = 0; i < frames; ++i) {
      finger += per_frame;
      nw::input(w).finger_move(1, finger);
      w.frame(0.02f);
    }
  }
  float body_yaw() const { return body->transform().euler_angles().y; }
  // Degrees above the horizon the head looks.
  float head_up() const { return std::asin(head->transform().forward().y) * nw::kRad2Deg; }
};

TEST_F(Look, DefaultSensitityTurnsTheBody750DegreesPerSecondPerUnit) {
  drag({10, 0}, 5);  // axis 1 for 0.1 s
  EXPECT_NEAR(body_yaw(), 75.0f, 0.05f);
  EXPECT_EQ(look->YawSpeed, 150.0f);
  EXPECT_EQ(look->PitchSpeed, 75.0f);
  drag({-10, 0}, 5);
  EXPECT_NEAR(std::fmod(body_yaw() + 360.0f, 360.0f), 0.0f, 0.05f);
}

TEST_F(Look, PitchStopsAtEightyDegreesBothWays) {
  drag({0, 10}, 2);  // 375 degrees per second: 15 degrees after two frames
  EXPECT_NEAR(head_up(), 15.0f, 0.05f);
  drag({0, 10}, 30);
  EXPECT_FLOAT_EQ(look->rotationx, 80.0f);
  EXPECT_NEAR(head_up(), 80.0f, 0.05f);
  drag({0, -10}, 60);
  EXPECT_FLOAT_EQ(look->rotationx, -80.0f);
  EXPECT_NEAR(head_up(), -80.0f, 0.05f);
  // Only pitch: the head keeps the body's heading and no roll.
  Vec3 e = head->transform().local_euler_angles();
  EXPECT_NEAR(e.y, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
}

TEST_F(Look, WithTheHeadObjectHiddenOnlyTheBodyTurns) {
  headShown->set_active(false);
  drag({10, 10}, 5);
  EXPECT_EQ(look->PitchSpeed, 0.0f);
  EXPECT_EQ(look->rotationx, 0.0f);
  EXPECT_NEAR(head_up(), 0.0f, 1e-3);
  EXPECT_NEAR(body_yaw(), 75.0f, 0.05f);
}

TEST_F(Look, NewSensitivityReachesYawAtOnceAndPitchOneFrameLater) {
  holder->sliderValue = 200;
  w.frame(0.02f);
  EXPECT_EQ(look->YawSpeed, 200.0f);
  EXPECT_EQ(look->PitchSpeed, 75.0f);
  w.frame(0.02f);
  EXPECT_EQ(look->PitchSpeed, 100.0f);
  float before = body_yaw();
  drag({10, 0}, 1);
  EXPECT_NEAR(body_yaw() - before, 200.0f * 5 * 0.02f, 0.05f);
}

TEST_F(Look, PausedGameFreezesTheView) {
  w.time().set_scale(0);
  drag({10, 10}, 10);
  EXPECT_NEAR(body_yaw(), 0.0f, 1e-4);
  EXPECT_EQ(look->rotationx, 0.0f);
}

TEST_F(Look, WithoutALookPadOnlyTheRatesFollowTheHolder) {
  look->RotateJoystick = nullptr;
  holder->sliderValue = 90;
  drag({10, 10}, 3);
  EXPECT_EQ(look->YawSpeed, 90.0f);
  EXPECT_EQ(look->PitchSpeed, 45.0f);
  EXPECT_NEAR(body_yaw(), 0.0f, 1e-4);
}

}  // namespace
