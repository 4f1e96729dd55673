// Where and how loud a voice is heard. A sign slip here puts the maniac's
// breathing on the wrong side of the player's head, so the axes are pinned
// against turns the game really makes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/listener_space.h"

namespace nw::audio {
namespace {

void expect_near(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(ListenerSpace, PlacesPointsAroundATurnedListener) {
  const float h = std::sqrt(0.5f);
  const Quat facing_right{0, h, 0, h};  // +90 degrees about y: turned to face +x
  const Quat looking_up{-h, 0, 0, h};   // -90 degrees about x: a negative x angle looks up
  struct Case {
    const char* what;
    Vec3 listener;
    Quat turn;
    Vec3 point;
    Vec3 heard;  // x right, y up, z ahead
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 0}, Quat::identity(), {0, 0, 5}, {0, 0, 5}},
      {"to the right", {0, 0, 0}, Quat::identity(), {2, 0, 0}, {2, 0, 0}},
      {"relative to the listener's place", {10, 1, -4}, Quat::identity(), {10, 3, -4}, {0, 2, 0}},
      {"ahead after turning right", {0, 0, 0}, facing_right, {5, 0, 0}, {0, 0, 5}},
      {"old ahead is now left", {0, 0, 0}, facing_right, {0, 0, 5}, {-5, 0, 0}},
      {"above is ahead when looking up", {0, 0, 0}, looking_up, {0, 3, 0}, {0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_near(to_listener_space(c.listener, c.turn, c.point), c.heard);
  }
}

TEST(ListenerSpace, OpenAxesTurnOverOnlyDepth) {
  // OpenAL's listener looks down -z with x to its right.
  expect_near(to_openal_axes({1, 2, 3}), {1, 2, -3});
}

TEST(ListenerSpace, LoudnessFallsWithDistanceAndBlend) {
  struct Case {
    float distance, min, max, blend, gain;
  };
  const Case cases[] = {
      {0.5f, 1, 500, 1, 1.0f},      // inside the near range: full
      {10, 1, 500, 1, 0.1f},        // min / distance
      {40, 2, 20, 1, 0.1f},         // held at its value beyond the far range
      {10, 1, 500, 0, 1.0f},        // 2D ignores distance
      {10, 1, 500, 0.5f, 0.55f},    // half and half
      {3, 0, 500, 1, 1e-4f / 3},    // a zero near range does not divide by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(blended_gain(c.distance, c.min, c.max, c.blend), c.gain, 1e-6f);
  }
}

}  // namespace
}  // namespace nw::audio
