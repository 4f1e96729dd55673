// Rigid bodies: gravity, drag, frozen rotation, forces, teleports and the
// kinematic switch.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixtures.h"

namespace nw::phys::test {
namespace {

// Builds single bodies in a fresh Space per test, changes them through the setters, steps the
// space and compares pose and velocity with values worked out by hand. The ball weighs 2 kg and
// has no angular drag, so a spin it is given is not damped and the angle turned can be predicted.
// Tests that would be disturbed by falling switch gravity off, for the space or for the body
// alone. A setter's result tells whether the change was accepted, and refusals are tested as well.
ColliderDesc ball(Vec3 at, UserId user = 20) {
  ColliderDesc d;
  d.user = user;
  d.shape = SphereShape{0.25f, {}};
  d.pose.position = at;
  d.motion = Motion::Dynamic;
  d.body.mass = 2;
  d.body.angular_drag = 0;
  return d;
}

TEST(RigidBody, FallsUnderTheSpaceGravity) {
  Space space;
  ColliderId id = must(space.add_collider(ball({0, 100, 0})));
  run(space, 1.0f);
  // Bullet integrates velocity first: y drops by g × dt² × n(n + 1) / 2.
  EXPECT_NEAR(space.pose(id)->position.y, 100 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
  EXPECT_NEAR(space.velocity(id).y, -9.81f, 1e-3f);

  // The new gravity has no y part, so the fall speed already gained must stay as it is while x
  // gains 2 m/s in one second.
  space.set_gravity({2, 0, 0});
  EXPECT_EQ(space.gravity(), (Vec3{2, 0, 0}));
  run(space, 1.0f);
  EXPECT_NEAR(space.velocity(id).x, 2.0f, 1e-3f);
  EXPECT_NEAR(space.velocity(id).y, -9.81f, 1e-3f);
}

TEST(RigidBody, WithoutGravityItKeepsItsVelocity) {
  Space space;
  ColliderDesc d = ball({0, 10, 0});
  d.body.use_gravity = false;
  d.body.velocity = {1, 0, 0};
  ColliderId id = must(space.add_collider(d));
  run(space, 1.0f);
  EXPECT_NEAR(space.pose(id)->position.x, 1.0f, 1e-3f);
  EXPECT_NEAR(space.pose(id)->position.y, 10.0f, 1e-4f);
  // Half a second of gravity gives about -4.9 m/s, so the bound of -4 shows that the switch acts
  // on a body already in motion.
  ASSERT_TRUE(space.set_use_gravity(id, true));
  run(space, 0.5f);
  EXPECT_LT(space.velocity(id).y, -4.0f);
}

TEST(RigidBody, DragShrinksVelocityStepByStep) {
  struct Case {
    float drag;
    float step;
  };
  const Case cases[] = {{2.0f, 0.02f}, {0.5f, 0.02f}, {2.0f, 0.01f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    Space space;
    space.set_gravity(Vec3::zero());
    ColliderDesc d = ball({0, 0, 0});
    d.body.drag = c.drag;
    d.body.velocity = {10, 0, 0};
    ColliderId id = must(space.add_collider(d));
    for (int i = 0; i < 50; ++i) space.step(c.step);
    // Each step divides the velocity by 1 + drag × step. A drag of 2 at 0.02 s gives 10 / 1.04^50,
    // about 1.41 m/s, and at 0.01 s it gives 10 / 1.02^50, about 3.72 m/s.
    EXPECT_NEAR(space.velocity(id).x, 10.0f / std::pow(1.0f + c.drag * c.step, 50.0f), 1e-3f);
  }
}

TEST(RigidBody, FrozenAxesDoNotTurn) {
  Space space;
  space.set_gravity(Vec3::zero());
  ColliderDesc d = ball({0, 0, 0});
  d.body.freeze_rotation = AxisLock{false, true, false};
  ColliderId id = must(space.add_collider(d));
  ASSERT_TRUE(space.set_angular_velocity(id, {2, 5, 0}));
  // The locked y part is dropped as soon as the velocity is set, before any step is run.
  EXPECT_EQ(space.angular_velocity(id), (Vec3{2, 0, 0}));
  run(space, 0.5f);
  Quat q = space.pose(id)->rotation;
  // Half a second at 2 rad/s turns the ball by one radian, and a quaternion holds the sine of half
  // the angle. The sign is ignored because q and -q are the same rotation.
  EXPECT_NEAR(std::fabs(q.x), std::sin(0.5f), 1e-3f) << "one radian about x";
  EXPECT_NEAR(q.y, 0.0f, 1e-5f);

  ASSERT_TRUE(space.set_freeze_rotation(id, AxisLock::all()));
  // Locking all axes clears the spin at once but leaves the orientation reached so far.
  EXPECT_EQ(space.angular_velocity(id), Vec3::zero());
  run(space, 0.5f);
  EXPECT_NEAR(std::fabs(space.pose(id)->rotation.x), std::sin(0.5f), 1e-3f) << "stopped turning";
  EXPECT_EQ(space.body(id)->freeze_rotation, AxisLock::all());
}

TEST(RigidBody, TallBoxWithFrozenRotationLandsUpright) {
  // A knocked box would topple; the ghost's body must not.
  Space space;
  add_floor(space);
  add_box(space, 2, {0.6f, 0.25f, 0}, {0.5f, 0.25f, 2});  // a ledge under one half
  ColliderDesc d;
  d.user = 7;
  d.shape = BoxShape{{0.3f, 1, 0.3f}, {}};
  d.pose.position = {0.3f, 2, 0};
  d.motion = Motion::Dynamic;
  d.body.freeze_rotation = AxisLock::all();
  ColliderId id = must(space.add_collider(d));
  run(space, 2.0f);
  EXPECT_LT(tilt(space.pose(id)->rotation), 1e-4f);
  // The ledge's top is at 0.5 and the box's half height is 1, hence 1.5; standing on the floor it
  // would be at 1.0.
  EXPECT_NEAR(space.pose(id)->position.y, 1.5f, 0.03f) << "resting on the ledge";
}

TEST(RigidBody, ForcesAndImpulsesChangeVelocityByMass) {
  Space space;
  space.set_gravity(Vec3::zero());
  ColliderId id = must(space.add_collider(ball({0, 0, 0})));  // 2 kg
  // An impulse changes the velocity at once, by 4 / 2 kg = 2 m/s, while the force below is read
  // only after a step.
  ASSERT_TRUE(space.add_impulse(id, {4, 0, 0}));
  EXPECT_NEAR(space.velocity(id).x, 2.0f, 1e-5f);
  ASSERT_TRUE(space.add_force(id, {0, 100, 0}));
  space.step(kFixedStep);
  EXPECT_NEAR(space.velocity(id).y, 100 / 2.0f * kFixedStep, 1e-4f);
  space.step(kFixedStep);
  // The first step gave 100 / 2 × 0.02 = 1 m/s; a force that was kept would have made it 2 by now.
  EXPECT_NEAR(space.velocity(id).y, 1.0f, 1e-4f) << "a force lasts one step";
}

TEST(RigidBody, TeleportMovesTheBodyAndKeepsItsVelocity) {
  // The ghost is put behind the player by moving her transform.
  Space space;
  add_floor(space);
  ColliderDesc d = ball({0, 0.25f, 0});
  d.body.use_gravity = false;
  d.body.velocity = {0, 0, 1};
  ColliderId id = must(space.add_collider(d));
  ASSERT_TRUE(space.set_pose(id, Pose::at({10, 3, -5})));
  EXPECT_EQ(space.pose(id)->position, (Vec3{10, 3, -5}));
  // The ray must find the ball in its new place before any step has run; otherwise it would go on
  // to the floor, user 1.
  EXPECT_EQ(space.raycast({10, 10, -5}, -Vec3::up())->user, 20u);
  space.step(kFixedStep);
  // One step at 1 m/s adds 0.02 m, so the jump itself is not turned into speed.
  EXPECT_NEAR(space.pose(id)->position.z, -5 + kFixedStep, 1e-4f);
  EXPECT_NEAR(space.velocity(id).z, 1.0f, 1e-5f);
}

TEST(RigidBody, KinematicBodyHoldsStillAndRefusesVelocity) {
  Space space;
  ColliderDesc d = ball({0, 5, 0});
  // The body is still declared Dynamic and only held by this flag, which is why it can be released
  // later; the paddle in the next test is Motion::Kinematic instead.
  d.body.kinematic = true;
  ColliderId id = must(space.add_collider(d));
  run(space, 0.5f);
  EXPECT_EQ(space.pose(id)->position, (Vec3{0, 5, 0}));
  EXPECT_FALSE(space.set_velocity(id, {1, 0, 0}));
  EXPECT_FALSE(space.add_force(id, {1, 0, 0}));

  ASSERT_TRUE(space.set_kinematic(id, false));
  run(space, 0.5f);
  EXPECT_LT(space.pose(id)->position.y, 4.0f);
  EXPECT_FALSE(space.body(id)->kinematic);
}

TEST(RigidBody, KinematicColliderPushesABodyItSweepsInto) {
  Space space;
  add_floor(space);
  ColliderId crate = must(space.add_collider([] {
    ColliderDesc d;
    d.user = 20;
    d.shape = BoxShape{{0.5f, 0.5f, 0.5f}, {}};
    d.pose.position = {0, 0.5f, 2};
    d.motion = Motion::Dynamic;
    return d;
  }()));
  ColliderId paddle = add_box(space, 30, {0, 0.5f, 0}, {1, 0.5f, 0.1f}, Motion::Kinematic);
  for (int i = 1; i <= 100; ++i) {
    // The paddle is placed before each step, 0.04 m further every 0.02 s. Its front starts at z =
    // 0.1 and the crate's near face is at 1.5, so they meet after about 35 steps.
    space.set_pose(paddle, Pose::at({0, 0.5f, i * 0.04f}));  // 2 m/s
    space.step(kFixedStep);
  }
  // The paddle ends at 4.0, its front is 0.1 ahead and the crate's centre another 0.5, with 0.05
  // allowed for overlap.
  EXPECT_GT(space.pose(crate)->position.z, 4.0f + 0.1f + 0.5f - 0.05f) << "carried ahead of the paddle";
}

TEST(RigidBody, OnlyDynamicCollidersTakeBodySettings) {
  Space space;
  ColliderId wall = add_box(space, 3, {0, 0, 0}, {1, 1, 1});
  Status s = space.set_velocity(wall, {1, 0, 0});
  EXPECT_FALSE(s);
  // The error names the shape and the user id, so a caller can tell which collider refused.
  EXPECT_NE(s.error.find("box collider (user 3)"), std::string::npos) << s.error;
  EXPECT_FALSE(space.set_mass(wall, 2));
  EXPECT_FALSE(space.body(wall));
  // Reading the velocity of a static collider gives zero, while asking for its body gives nothing.
  EXPECT_EQ(space.velocity(wall), Vec3::zero());
  ColliderId id = must(space.add_collider(ball({0, 5, 0})));
  // A dynamic body also refuses values it cannot use: a mass of zero, a negative drag or a
  // velocity with NaN in it.
  EXPECT_FALSE(space.set_mass(id, 0));
  EXPECT_FALSE(space.set_drag(id, -1));
  EXPECT_FALSE(space.set_velocity(id, {NAN, 0, 0}));
  EXPECT_TRUE(space.set_mass(id, 5));
  EXPECT_EQ(space.body(id)->mass, 5.0f);
}

}  // namespace
}  // namespace nw::phys::test
