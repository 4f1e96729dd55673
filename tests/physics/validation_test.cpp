// Bad descriptions are refused with a message naming the collider and the
// problem; stale handles fail quietly and never reach a newer collider.
#include <gtest/gtest.h>

#include <string>

#include "physics_fixtures.h"

namespace nw::phys::test {
namespace {

// The first two tests run tables of bad descriptions, each against a new Space, and look for the
// expected words in the returned error. The other two check that calls which must fail leave
// existing colliders as they were: calls through the handle of a removed collider, and poses that
// are not finite. The descriptions are mostly wrong in a single way, so that the message can only
// come from the check under test.
TEST(Validation, BadCollidersAreRefusedWithTheReason) {
  // Every description gets user 42, the number that the full messages in the table must name.
  auto with_shape = [](Shape shape, Motion motion = Motion::Static) {
    ColliderDesc d;
    d.user = 42;
    d.shape = std::move(shape);
    d.motion = motion;
    return d;
  };
  MeshShape no_triangles;
  // Two indices, which cannot make up a triangle.
  MeshShape ragged{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1}};
  // Three vertices allow indices 0 to 2; the 3 at position 2 is the first value out of range.
  MeshShape past_end{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}};
  // A valid mesh, refused only because the case below makes it dynamic.
  MeshShape triangle{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}};
  TerrainShape short_heights{3, 3, {0, 0, 0}, 10, 10, {}};
  // Its three heights do match 1 × 3, so only the missing second row is wrong.
  TerrainShape one_row{1, 3, {0, 0, 0}, 10, 10, {}};
  // Four heights match 2 × 2, which leaves the zero extent as the one error.
  TerrainShape flat{2, 2, {0, 0, 0, 0}, 0, 10, {}};
  ColliderDesc bad_layer = with_shape(BoxShape{});
  // The first value past the allowed 0..31.
  bad_layer.layer = 32;
  ColliderDesc massless = with_shape(SphereShape{}, Motion::Dynamic);
  massless.body.mass = 0;
  ColliderDesc lost = with_shape(BoxShape{});
  // Every ordered comparison with NaN is false, so a plain range check could let it through. The
  // NaN radius in the table covers the same trap for shapes.
  lost.pose.position.x = NAN;

  struct Case {
    ColliderDesc desc;
    const char* expected;
  };
  const Case cases[] = {
      {with_shape(BoxShape{{1, -2, 1}, {}}), "box collider (user 42): half extents must be positive"},
      {with_shape(BoxShape{{1, 0, 1}, {}}), "half extents must be positive"},
      {with_shape(SphereShape{-1, {}}), "sphere collider (user 42): radius must be positive"},
      {with_shape(SphereShape{NAN, {}}), "radius must be positive"},
      {with_shape(CapsuleShape{0.5f, -1, {}}), "capsule collider (user 42): height must not be negative"},
      {with_shape(no_triangles), "mesh collider (user 42): mesh has no triangles"},
      {with_shape(ragged), "not a multiple of 3"},
      {with_shape(past_end), "mesh index 2 is 3, past the 3 vertices"},
      {with_shape(triangle, Motion::Dynamic), "cannot be a rigid body"},
      {with_shape(short_heights), "terrain collider (user 42): terrain has 3 heights, 3 × 3 needs 9"},
      {with_shape(one_row), "at least 2 × 2"},
      {with_shape(flat), "terrain size must be positive"},
      {bad_layer, "layer must be 0..31, got 32"},
      {massless, "mass must be positive"},
      {lost, "position is not a finite point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Space space;
    Result<ColliderId> r = space.add_collider(c.desc);
    ASSERT_FALSE(r.ok());
    // A substring search, so a case can give the full message with shape and user or just the part
    // that matters.
    EXPECT_NE(r.error().find(c.expected), std::string::npos) << r.error();
    // A refusal must not leave a half-made collider behind.
    EXPECT_EQ(space.collider_count(), 0u);
  }
}

TEST(Validation, BadControllersAreRefusedWithTheReason) {
  struct Case {
    // Lambdas without captures convert to this plain function pointer. Each one spoils a single
    // field of the player description built afresh in the loop.
    void (*spoil)(ControllerDesc&);
    const char* expected;
  };
  const Case cases[] = {
      {[](ControllerDesc& d) { d.radius = 0; }, "character controller (user 100): radius must be positive"},
      {[](ControllerDesc& d) { d.height = -2; }, "height must be positive"},
      {[](ControllerDesc& d) { d.step_offset = -0.1f; }, "step offset must not be negative"},
      {[](ControllerDesc& d) { d.step_offset = 3; }, "taller than the capsule"},
      {[](ControllerDesc& d) { d.slope_limit = 200; }, "slope limit must be 0..180"},
      {[](ControllerDesc& d) { d.skin_width = 0.6f; }, "skin width must be smaller than the radius"},
      {[](ControllerDesc& d) { d.layer = -1; }, "layer must be 0..31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Space space;
    ControllerDesc d = player_desc({0, 0, 0});
    c.spoil(d);
    Result<ColliderId> r = space.add_controller(d);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find(c.expected), std::string::npos) << r.error();
  }
}

TEST(Validation, StaleHandlesFailQuietlyAndNeverReachANewCollider) {
  Space space;
  ColliderId old = add_box(space, 1, {0, 0, 3}, {1, 1, 1});
  ASSERT_TRUE(space.remove(old));
  ColliderId fresh = add_box(space, 2, {0, 0, 3}, {1, 1, 1});
  // With equal indices, the refusals below must rest on something else in the handle; an index
  // check alone would reach the new box.
  EXPECT_EQ(fresh.index, old.index) << "the slot is reused";
  EXPECT_FALSE(space.alive(old));
  EXPECT_FALSE(space.remove(old));
  EXPECT_FALSE(space.set_enabled(old, false));
  EXPECT_FALSE(space.set_pose(old, Pose::at({9, 9, 9})));
  EXPECT_FALSE(space.pose(old));
  EXPECT_EQ(space.user(old), 0u);
  EXPECT_TRUE(space.move(old, {1, 0, 0}, 0.02f).none());
  EXPECT_FALSE(space.is_grounded(old));
  // A handle that was never given out must not match the first slot by accident.
  EXPECT_FALSE(space.alive(ColliderId{}));
  // The new collider was left alone.
  EXPECT_TRUE(space.enabled(fresh));
  // The ray along +z still finds user 2, so the set_pose to {9, 9, 9} through the old handle did
  // not move the new box.
  EXPECT_EQ(space.raycast({0, 0, 0}, Vec3::forward())->user, 2u);
  EXPECT_EQ(space.collider_count(), 1u);
}

TEST(Validation, BadPosesAndStepsChangeNothing) {
  Space space;
  ColliderId box = add_box(space, 1, {0, 0, 3}, {1, 1, 1});
  Status s = space.set_pose(box, Pose::at({0, INFINITY, 0}));
  EXPECT_FALSE(s);
  EXPECT_NE(s.error.find("box collider (user 1): position is not a finite point"), std::string::npos) << s.error;
  // The refused pose leaves the earlier one in place.
  EXPECT_EQ(space.pose(box)->position, (Vec3{0, 0, 3}));
  // A scale of zero (an object shrunk away by an animation) leaves a tiny box.
  // (Bullet's convex ray test is good to about a centimetre.)
  ASSERT_TRUE(space.set_pose(box, Pose{{0, 0, 3}, {}, {}}));
  // At full size the box reaches 1 m from its centre and would stop this ray. A miss at 5 cm shows
  // that it shrank, and the hit through the centre below shows that it still exists.
  EXPECT_FALSE(space.raycast({0, 0.05f, 0}, Vec3::forward(), 10));
  EXPECT_TRUE(space.raycast({0, 0, 0}, Vec3::forward(), 10));
  space.step(0);
  space.step(-1);
  space.step(NAN);
  EXPECT_TRUE(space.trigger_events().empty());
}

}  // namespace
}  // namespace nw::phys::test
