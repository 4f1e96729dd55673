// The character controller: steps, walls, slopes, falling, and the odd states
// a scene can put it in (switched off, teleported, overlapped by a door).
#include <gtest/gtest.h>

#include "physics_fixtures.h"

namespace nw::phys::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(Controller, WalksUpLedgesUpToItsStepOffset) {
  struct Case {
    float ledge;
    bool climbs;
  };
  const Case cases[] = {{0.3f, true}, {0.39f, true}, {0.6f, false}, {1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ledge);
    Space space;
    add_floor(space);
    add_box(space, 2, {0, c.ledge / 2, 6}, {5, c.ledge / 2, 4});  // front face at z = 2
    ColliderId player = must(space.add_controller(player_desc({0, 0, 0})));  // step offset 0.4
    walk(space, player, {0, 0, 2}, 3.0f);
    Vec3 at = feet(space, player);
    if (c.climbs) {
      EXPECT_NEAR(at.y, c.ledge, 0.03f);
      EXPECT_GT(at.z, 4.0f);
    } else {
      EXPECT_NEAR(at.y, 0.0f, 0.03f);
      EXPECT_NEAR(at.z, 2.0f - 0.5f, 0.03f) << "stops with its radius against the face";
      EXPECT_TRUE(space.collision_flags(player).sides);
    }
    EXPECT_TRUE(space.is_grounded(player));
  }
}

TEST(Controller, SlidesAlongAWallAtFortyFiveDegrees) {
  Space space;
  add_floor(space);
  // Long axis along (1, 0, -1): walking straight ahead meets it at 45°.
  add_box(space, 2, {0, 1, 4}, {10, 2, 0.25f}, Motion::Static, false, 0, turn(45, Vec3::up()));
  ColliderId player = must(space.add_controller(player_desc({0, 0, 0})));

  walk(space, player, {0, 0, 3}, 2.0f);
  Vec3 v = space.velocity(player);
  // Straight ahead at 3 m/s projected on the wall: (-1.5, 0, 1.5).
  EXPECT_NEAR(v.x, -1.5f, 0.05f);
  EXPECT_NEAR(v.z, 1.5f, 0.05f);
  EXPECT_TRUE(space.collision_flags(player).sides);
  EXPECT_TRUE(space.collision_flags(player).below);
  // It keeps its radius (and skin) off the wall's face.
  Vec3 at = feet(space, player);
  Vec3 normal{-0.70710678f, 0, -0.70710678f};
  float gap = dot(at - Vec3{0, 0, 4}, normal) - 0.25f;
  EXPECT_NEAR(gap, 0.5f + 0.02f, 0.01f);
}

TEST(Controller, StopsInACorner) {
  Space space;
  add_floor(space);
  add_box(space, 2, {0, 1, 3}, {5, 1, 0.5f});      // ahead
  add_box(space, 3, {-2, 1, 0}, {0.5f, 1, 5});     // left
  ColliderId player = must(space.add_controller(player_desc({0, 0, 0})));
  walk(space, player, {-2, 0, 2}, 2.0f);
  Vec3 at = feet(space, player);
  EXPECT_NEAR(at.x, -1.5f + 0.5f, 0.03f);
  EXPECT_NEAR(at.z, 2.5f - 0.5f, 0.03f);
  EXPECT_LT(space.velocity(player).length(), 0.05f);
}

TEST(Controller, FallsAndIsGroundedOnLanding) {
  // As the first-person script does: a fall velocity grows while airborne and
  // resets on landing; gravity is also added as a constant speed every frame.
  Space space;
  add_floor(space);
  ColliderId player = must(space.add_controller(player_desc({0, 3, 0})));
  float fall = 0;
  int airborne_frames = 0;
  for (int i = 0; i < 120; ++i) {
    if (!space.is_grounded(player)) fall += -9.81f * kDt;
    space.move(player, Vec3{0, fall - 9.81f, 0} * kDt, kDt);
    if (space.is_grounded(player)) fall = 0;
    else ++airborne_frames;
  }
  EXPECT_NEAR(feet(space, player).y, 0.02f, 0.01f);
  EXPECT_TRUE(space.is_grounded(player));
  // Three metres at 9.81 m/s² on top of a constant 9.81 m/s: 0.27 s.
  EXPECT_GE(airborne_frames, 15);
  EXPECT_LE(airborne_frames, 18);

  // Standing still it stays grounded every frame, not every other one.
  for (int i = 0; i < 60; ++i) {
    space.move(player, Vec3{0, -9.81f, 0} * kDt, kDt);
    ASSERT_TRUE(space.is_grounded(player)) << "frame " << i;
  }
}

TEST(Controller, ClimbsGentleSlopesButNotSteepOnes) {
  struct Case {
    float degrees;
    float step_offset;
    bool climbs;
  };
  const Case cases[] = {{20, 0.4f, true},  {40, 0.4f, true},  {55, 0.4f, false},
                        {70, 0.4f, false}, {40, 0.05f, true}, {55, 0.05f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << "° with step offset " << c.step_offset);
    Space space;
    add_floor(space);
    // A ramp rising toward +z from z = 2: a slab tilted about x (negative
    // x pitches its front edge up).
    float a = c.degrees * kDeg2Rad;
    float half_len = 6.0f;
    Vec3 centre{0, std::sin(a) * half_len - std::cos(a) * 0.5f, 2 + std::cos(a) * half_len + std::sin(a) * 0.5f};
    add_box(space, 2, centre, {3, 0.5f, half_len}, Motion::Static, false, 0, turn(-c.degrees, Vec3::right()));
    ControllerDesc d = player_desc({0, 0, 0});
    d.step_offset = c.step_offset;
    ColliderId player = must(space.add_controller(d));
    walk(space, player, {0, 0, 2}, 4.0f);
    Vec3 at = feet(space, player);
    if (c.climbs) {
      EXPECT_GT(at.y, 1.5f);
      // The capsule's round bottom touches the slope uphill of its lowest point.
      float above_surface = (0.5f + 0.02f) / std::cos(a) - 0.5f;
      EXPECT_NEAR(at.y, (at.z - 2) * std::tan(a) + above_surface, 0.02f) << "on the ramp's surface";
    } else {
      EXPECT_LT(at.y, 0.45f) << "no higher than a step";
      EXPECT_LT(at.z, 2.5f);
    }
  }
}

TEST(Controller, FollowsTerrainDownhillAndUphill) {
  Space space;
  add_terrain(space, 1, [](float x, float z) { return 0.3f * std::sin(x * 0.4f) + 0.2f * z; });
  ControllerDesc d = player_desc({-10, 3, -10});
  ColliderId player = must(space.add_controller(d));
  walk(space, player, {0, 0, 0}, 1.0f);  // settle onto the ground
  int grounded = 0, frames = 0;
  for (int i = 0; i < 300; ++i, ++frames) {
    space.move(player, Vec3{2.5f, -9.81f, 1.5f} * kDt, kDt);
    grounded += space.is_grounded(player);
  }
  Vec3 at = feet(space, player);
  EXPECT_NEAR(at.x, -10 + 2.5f * 5, 0.2f);
  EXPECT_NEAR(at.y, 0.3f * std::sin(at.x * 0.4f) + 0.2f * at.z, 0.1f);
  EXPECT_GT(grounded, frames * 9 / 10);
}

TEST(Controller, CeilingStopsAnUpwardMove) {
  Space space;
  add_floor(space);
  add_box(space, 2, {0, 3.5f, 0}, {5, 0.5f, 5});  // underside at y = 3
  ColliderId player = must(space.add_controller(player_desc({0, 0, 0})));
  CollisionFlags flags = space.move(player, {0, 2, 0}, kDt);
  EXPECT_TRUE(flags.above);
  EXPECT_FALSE(flags.below);
  EXPECT_NEAR(feet(space, player).y, 1.0f - 0.02f, 0.01f);
}

TEST(Controller, WalksThroughTriggersAndIsBlockedByBodies) {
  Space space;
  add_floor(space);
  add_box(space, 2, {0, 1, 2}, {2, 1, 0.5f}, Motion::Static, true);  // trigger in the way
  ColliderDesc crate;
  crate.user = 3;
  crate.shape = BoxShape{{2, 1, 0.5f}, {}};
  crate.pose.position = {0, 1, 6};
  crate.motion = Motion::Dynamic;
  crate.body.mass = 500;
  must(space.add_collider(crate));
  ColliderId player = must(space.add_controller(player_desc({0, 0, 0})));
  walk(space, player, {0, 0, 2}, 3.0f);
  EXPECT_NEAR(feet(space, player).z, 5.5f - 0.5f - 0.02f, 0.05f);
}

TEST(Controller, SwitchedOffItNeitherMovesNorIsHit) {
  Space space;
  add_floor(space);
  ColliderId player = must(space.add_controller(player_desc({0, 0, 0})));
  ASSERT_TRUE(space.set_enabled(player, false));
  EXPECT_TRUE(space.move(player, {1, 0, 0}, kDt).none());
  EXPECT_EQ(feet(space, player).x, 0.0f);
  EXPECT_FALSE(space.raycast({-5, 1, 0}, Vec3::right(), 10, kAllLayers));
  ASSERT_TRUE(space.set_enabled(player, true));
  space.move(player, {1, -0.1f, 0}, kDt);
  EXPECT_NEAR(feet(space, player).x, 1.0f, 1e-4f);
  EXPECT_EQ(space.raycast({-5, 1, 0}, Vec3::right(), 10, kAllLayers)->user, 100u);
}

TEST(Controller, TeleportPlacesItAndVelocityComesFromMoves) {
  Space space;
  add_floor(space);
  ColliderId player = must(space.add_controller(player_desc({0, 0, 0})));
  ASSERT_TRUE(space.set_pose(player, Pose::at({10, 0.02f, -4})));  // resting on the floor, skin clear
  EXPECT_EQ(feet(space, player), (Vec3{10, 0.02f, -4}));
  EXPECT_EQ(space.raycast({10, 1, -10}, Vec3::forward(), 10, kAllLayers)->user, 100u);
  space.move(player, {0.05f, -0.1f, 0}, 0.02f);
  EXPECT_NEAR(space.velocity(player).x, 2.5f, 1e-3f);
  EXPECT_NEAR(space.velocity(player).y, 0.0f, 1e-3f) << "stands on the floor";
  space.move(player, {0, 0, 0}, 0.02f);
  EXPECT_EQ(space.velocity(player), Vec3::zero());
  EXPECT_TRUE(space.is_grounded(player)) << "standing still keeps its footing";
}

TEST(Controller, IsPushedOutOfADoorThatSwungIntoIt) {
  Space space;
  add_floor(space);
  ColliderId player = must(space.add_controller(player_desc({0, 0, 0})));
  ColliderId door = add_box(space, 2, {0, 1, 3}, {1, 1, 0.05f}, Motion::Kinematic);
  ASSERT_TRUE(space.set_pose(door, Pose::at({0, 1, 0.3f})));  // now cuts into the capsule
  space.move(player, {0, -0.1f, 0}, kDt);
  // Out through the door's nearer face: radius off its back side.
  EXPECT_NEAR(feet(space, player).z, 0.3f - 0.05f - 0.5f, 0.02f);
}

}  // namespace
}  // namespace nw::phys::test
