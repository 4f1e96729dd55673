/*
 * Checks the rotation, transform and random number code against values that can be worked out by
 * hand. Forward is +z, right is +x and angles are in degrees. Rotations are mostly compared by
 * where they send a vector, because one turn can be written as different quaternions or different
 * Euler angles. The hierarchy test carries a single parent and child through a run of changes, so
 * its later lines depend on the earlier ones.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"

using namespace nw;

namespace {

// Compares each component with an absolute tolerance, so it suits the small numbers used here and
// not large coordinates.
void expect_near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Space, TurnsFollowTheGamesConventions) {
  expect_near(Quat::euler(0, 90, 0) * Vec3::forward(), {1, 0, 0});   // positive yaw turns right
  expect_near(Quat::euler(30, 0, 0) * Vec3::forward(), {0, -0.5f, 0.8660254f});  // positive pitch looks down
  expect_near(Quat::euler(0, 0, 90) * Vec3::right(), {0, 1, 0});
  // z, then x, then y.
  Quat q = Quat::euler(20, 30, 40);
  // A product applies its rightmost factor to the vector first, so z is written last.
  Quat manual = Quat::angle_axis(30, {0, 1, 0}) * Quat::angle_axis(20, {1, 0, 0}) * Quat::angle_axis(40, {0, 0, 1});
  expect_near(q * Vec3{0.3f, 0.5f, 0.7f}, manual * Vec3{0.3f, 0.5f, 0.7f});
}

TEST(Space, EulerAnglesRoundTrip) {
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 90.5f, 0}, Vec3{280, 45, 180}, Vec3{0, 0, 0}, Vec3{89, 359, 1}}) {
    Vec3 back = Quat::euler(e).euler_angles();
    Vec3 v{0.2f, 0.4f, 0.9f};
    // The angles read back may differ from the ones put in, so the turns are compared and not the
    // numbers.
    expect_near(Quat::euler(back) * v, Quat::euler(e) * v);
  }
  Vec3 e = Quat::euler(-80, 0, 0).euler_angles();
  EXPECT_NEAR(e.x, 280, 1e-3);  // angles read back in 0..360
}

TEST(Space, LookAtSlerpAndRotateTowards) {
  Quat q = Quat::look_rotation({1, 0, 1});
  expect_near(q * Vec3::forward(), Vec3{1, 0, 1}.normalized());
  Quat a = Quat::euler(0, 0, 0), b = Quat::euler(0, 90, 0);
  expect_near(slerp(a, b, 0.5f) * Vec3::forward(), Quat::euler(0, 45, 0) * Vec3::forward());
  EXPECT_NEAR(angle_between(rotate_towards(a, b, 10), a), 10, 1e-3);
  // Asking for 500 degrees when 90 remain must stop at the target and not swing past it.
  EXPECT_NEAR(angle_between(rotate_towards(a, b, 500), b), 0, 1e-3);
}

TEST(Space, TransformHierarchy) {
  World w;
  GameObject& parent = w.create("P");
  GameObject& child = w.create("C", &parent.transform());
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_euler_angles({0, 90, 0});
  child.transform().set_local_position({0, 0, 2});
  // The parent's quarter turn sends the child's (0, 0, 2) to (2, 0, 0), and its position adds 10.
  expect_near(child.transform().position(), {12, 0, 0});
  expect_near(child.transform().forward(), {1, 0, 0});
  child.transform().set_position({10, 5, 0});
  expect_near(child.transform().local_position(), {0, 5, 0});
  expect_near(parent.transform().inverse_transform_point({12, 0, 0}), {0, 0, 2});
  // Detaching keeps the place in the world, so the local position becomes (10, 5, 0).
  child.transform().set_parent(nullptr);
  expect_near(child.transform().position(), {10, 5, 0});
  parent.transform().set_local_scale({2, 2, 2});
  GameObject& c2 = w.create("C2", &parent.transform());
  c2.transform().set_local_position({0, 0, 1});
  // The scale doubles the local offset of 1 before the turn and the move: 10 + 2 = 12.
  expect_near(c2.transform().position(), {12, 0, 0});
}

TEST(RandomDraws, RangesAndSeeds) {
  Random r(42);
  bool seen_lo = false, seen_hi = false;
  for (int i = 0; i < 20000; ++i) {
    // The upper bound is left out for integers, so the draws are 1 to 4. With 20000 draws, missing
    // either end by chance is practically impossible.
    int v = r.range(1, 5);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 5);
    seen_lo |= v == 1;
    seen_hi |= v == 4;
    float f = r.range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
    EXPECT_NEAR(r.on_unit_sphere().length(), 1.0f, 1e-4);
  }
  EXPECT_TRUE(seen_lo && seen_hi);
  // An empty range gives back its bound; a plain remainder by the width would divide by zero.
  EXPECT_EQ(r.range(3, 3), 3);
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next_u64(), b.next_u64());
}

}  // namespace
