// Ray and line casts: reach, layers, triggers, switched-off colliders, casts
// that start inside a collider, and surfaces seen from either side.
#include <gtest/gtest.h>

#include "physics_fixtures.h"

namespace nw::phys::test {
namespace {

// Casts rays and lines through small scenes and tells what was hit by the user id given to each
// collider. Most scenes line boxes up along +z, which is forward, so the expected distance is the
// box's centre less its half depth. No test here steps the space: colliders that were just added,
// moved, switched or put on another layer must be seen by the very next query. A query that hits
// nothing gives an empty result, so tests check it before reading a hit they are not sure of.
TEST(Raycast, StartingInsideABodyHitsWhatLiesBeyond) {
  // The ghost's sight line starts inside her own capsule; the tap ray starts
  // inside the player's. Neither may stop at the caster.
  Space space;
  ColliderDesc ghost;
  ghost.user = 7;
  ghost.shape = CapsuleShape{0.4f, 1.8f, {0, 0.9f, 0}};
  ghost.motion = Motion::Dynamic;
  ghost.body.use_gravity = false;
  must(space.add_collider(ghost));
  add_box(space, 8, {0, 1, 5}, {1, 1, 0.5f});  // a wall 4.5 ahead of her eyes

  // The eye height of 1.5 lies inside the capsule, which reaches from y = 0 to 1.8, and the wall's
  // near face is at 5 - 0.5 = 4.5.
  auto hit = space.raycast({0, 1.5f, 0}, Vec3::forward(), 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 8u);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

  // The same ray from outside the capsule does stop at it.
  auto from_behind = space.raycast({0, 1.5f, -3}, Vec3::forward(), 20);
  ASSERT_TRUE(from_behind);
  EXPECT_EQ(from_behind->user, 7u);
}

TEST(Raycast, StartingInsideEachConvexShapeSkipsOnlyThatShape) {
  struct Case {
    const char* name;
    Shape shape;
  };
  // Every shape contains the origin, where the ray starts; the box off centre still does, as it
  // spans z from -0.5 to 1.5.
  const Case cases[] = {
      {"box", BoxShape{{1, 1, 1}, {}}},
      {"sphere", SphereShape{1.0f, {}}},
      {"capsule", CapsuleShape{0.5f, 3.0f, {}}},
      {"box off centre", BoxShape{{1, 1, 1}, {0, 0, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Space space;
    ColliderDesc d;
    d.user = 1;
    d.shape = c.shape;
    must(space.add_collider(d));
    // This box lies outside all of the shapes and must still be found, so skipping the first
    // collider may not end the cast.
    add_box(space, 2, {0, 0, 10}, {1, 1, 1});
    auto hit = space.raycast({0, 0, 0}, Vec3::forward(), 50);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, 2u);
  }
}

TEST(Raycast, ReachDecidesBetweenNearAndFarObjects) {
  // The tap dispatchers reach 4 units.
  struct Case {
    float distance_to_face;
    bool hit;
  };
  const Case cases[] = {{3.5f, true}, {4.5f, false}, {3.99f, true}, {4.01f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance_to_face);
    Space space;
    // The centre is set back by the half depth of 0.25, which puts the near face exactly at
    // distance_to_face. The last two cases fall 1 cm to either side of the reach of 4.
    add_box(space, 9, {0, 0, c.distance_to_face + 0.25f}, {0.25f, 0.25f, 0.25f});
    auto hit = space.raycast({0, 0, 0}, Vec3::forward(), 4.0f);
    EXPECT_EQ(hit.has_value(), c.hit);
    if (hit) {
      EXPECT_NEAR(hit->distance, c.distance_to_face, 1e-3f);
    }
  }
}

TEST(Raycast, IgnoreRaycastLayerIsLeftOutByTheDefaultMask) {
  Space space;
  add_box(space, 1, {0, 0, 2}, {1, 1, 0.1f}, Motion::Static, true, kIgnoreRaycastLayer);  // a device's trigger
  add_box(space, 2, {0, 0, 3}, {1, 1, 0.1f});  // the device behind it

  auto tap = space.raycast({0, 0, 0}, Vec3::forward(), 4);
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->user, 2u);

  // With all layers asked for, the same trigger is hit, so it was its layer and not its being a
  // trigger that hid it from the default mask.
  auto everything = space.raycast({0, 0, 0}, Vec3::forward(), 4, kAllLayers);
  ASSERT_TRUE(everything);
  EXPECT_EQ(everything->user, 1u);

  // A mask names layers: only layer 5 hits nothing here.
  EXPECT_FALSE(space.raycast({0, 0, 0}, Vec3::forward(), 4, 1u << 5));
}

TEST(Raycast, LayerChangeTakesEffectAtOnce) {
  Space space;
  ColliderId front = add_box(space, 1, {0, 0, 2}, {1, 1, 0.1f});
  add_box(space, 2, {0, 0, 3}, {1, 1, 0.1f});
  // The nearer box is hidden and then brought back, so the answer must go from 2 to 1 with nothing
  // else changed.
  ASSERT_TRUE(space.set_layer(front, kIgnoreRaycastLayer));
  EXPECT_EQ(space.raycast({0, 0, 0}, Vec3::forward())->user, 2u);
  ASSERT_TRUE(space.set_layer(front, 0));
  EXPECT_EQ(space.raycast({0, 0, 0}, Vec3::forward())->user, 1u);
  // A mask has one bit per layer, 0 to 31, so layer 32 could not be named by any mask and is
  // refused.
  EXPECT_FALSE(space.set_layer(front, 32));
}

TEST(Raycast, SwitchedOffColliderLetsTheRayThrough) {
  // A swinging door has no collider: a tap passes to what lies behind it.
  Space space;
  ColliderId door = add_box(space, 1, {0, 0, 2}, {1, 1, 0.05f}, Motion::Kinematic);
  // Its near face at 3.45 is within the reach of 4, so only the door's switch decides which of the
  // two is hit.
  add_box(space, 2, {0, 0, 3.5f}, {1, 1, 0.05f});

  ASSERT_TRUE(space.set_enabled(door, false));
  auto hit = space.raycast({0, 0, 0}, Vec3::forward(), 4);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 2u);

  ASSERT_TRUE(space.set_enabled(door, true));
  EXPECT_EQ(space.raycast({0, 0, 0}, Vec3::forward(), 4)->user, 1u);
}

TEST(Raycast, TriggersFollowTheGlobalSettingUnlessTheQuerySays) {
  Space space;
  add_box(space, 1, {0, 0, 2}, {1, 1, 0.1f}, Motion::Static, true);
  add_box(space, 2, {0, 0, 3}, {1, 1, 0.1f});
  Vec3 o{0, 0, 0}, f = Vec3::forward();

  EXPECT_TRUE(space.queries_hit_triggers());
  EXPECT_EQ(space.raycast(o, f)->user, 1u);
  // The query's own choice wins over the global setting in both directions: Ignore while the
  // setting is on, and Hit further down while it is off.
  EXPECT_EQ(space.raycast(o, f, 10, kDefaultRaycastLayers, QueryTriggers::Ignore)->user, 2u);

  space.set_queries_hit_triggers(false);
  EXPECT_EQ(space.raycast(o, f)->user, 2u);
  EXPECT_EQ(space.raycast(o, f, 10, kDefaultRaycastLayers, QueryTriggers::Hit)->user, 1u);
  // A linecast given no choice of its own follows the global setting too.
  EXPECT_EQ(space.linecast(o, {0, 0, 10})->user, 2u);
}

TEST(Raycast, AllHitsComeNearestFirstOncePerCollider) {
  Space space;
  // The boxes are added out of order, and their user ids give the order expected by distance, so a
  // list in order of insertion would fail.
  add_box(space, 3, {0, 0, 6}, {1, 1, 0.1f});
  add_box(space, 1, {0, 0, 2}, {1, 1, 0.1f});
  add_box(space, 2, {0, 0, 4}, {1, 1, 0.1f});
  MeshShape room;  // two faces at z = 8: the ray crosses the mesh once per face
  // The second triangle lies at z = 8.5. The mesh must still give a single hit, at its nearer
  // face, which makes four hits in all and not five.
  room.vertices = {{-1, -1, 8}, {1, -1, 8}, {0, 1, 8}, {-1, -1, 8.5f}, {1, -1, 8.5f}, {0, 1, 8.5f}};
  room.indices = {0, 1, 2, 3, 4, 5};
  ColliderDesc mesh;
  mesh.user = 4;
  mesh.shape = room;
  must(space.add_collider(mesh));

  auto hits = space.raycast_all({0, 0, 0}, Vec3::forward(), 20);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].user, 1u);
  EXPECT_EQ(hits[1].user, 2u);
  EXPECT_EQ(hits[2].user, 3u);
  EXPECT_EQ(hits[3].user, 4u);
  EXPECT_NEAR(hits[3].distance, 8.0f, 1e-3f);
  EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST(Raycast, MeshesAreHitFromEitherSideWithTheNormalFacingTheRay) {
  Space space;
  MeshShape wall;
  wall.vertices = {{-5, -5, 3}, {5, -5, 3}, {5, 5, 3}, {-5, 5, 3}};
  // The two triangles share the diagonal from corner 0 to corner 2, and both rays cross the wall
  // right on it, so a gap along a shared edge would show here.
  wall.indices = {0, 1, 2, 0, 2, 3};
  ColliderDesc d;
  d.user = 5;
  d.shape = wall;
  must(space.add_collider(d));

  auto front = space.raycast({0, 0, 0}, Vec3::forward(), 10);
  ASSERT_TRUE(front);
  EXPECT_NEAR(front->point.z, 3.0f, 1e-4f);
  EXPECT_NEAR(front->normal.z, -1.0f, 1e-4f);
  // The triangles keep their winding, yet the normal now points to +z, because it is turned toward
  // the side the ray came from.
  auto back = space.raycast({0, 0, 6}, -Vec3::forward(), 10);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->normal.z, 1.0f, 1e-4f);
}

TEST(Raycast, TerrainIsHitAtItsHeightFromFarAbove) {
  // The ghost finds the ground behind the player with an endless ray down.
  Space space;
  add_terrain(space, 11, [](float x, float z) { return 2.0f + 0.1f * x; });
  // The point lies between samples, which are 1 m apart, so the height is interpolated: 2 + 0.1 ×
  // 5.5 = 2.55. The slope of 0.1 gives a normal with y = 1 / sqrt(1.01), about 0.995.
  auto hit = space.raycast({5.5f, 500, -3.2f}, -Vec3::up());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 11u);
  EXPECT_NEAR(hit->point.y, 2.55f, 1e-2f);
  EXPECT_GT(hit->normal.y, 0.99f);
  EXPECT_FALSE(space.raycast({25, 500, 0}, -Vec3::up())) << "beyond the terrain's edge";
}

TEST(Raycast, PosedCollidersAreHitWhereTheyStand) {
  Space space;
  ColliderId box = add_box(space, 1, {0, 0, 5}, {0.5f, 0.5f, 0.5f});
  Pose moved;
  moved.position = {3, 0, 0};
  moved.rotation = turn(45, Vec3::up());
  moved.scale = {2, 2, 2};
  ASSERT_TRUE(space.set_pose(box, moved));
  // The moved box reaches only from x = 1.59 to 4.41, so a hit along x = 0 would mean the old pose
  // was still in use.
  EXPECT_FALSE(space.raycast({0, 0, 0}, Vec3::forward(), 10));
  auto hit = space.raycast({3, 0, -5}, Vec3::forward(), 10);
  ASSERT_TRUE(hit);
  // A unit box doubled and turned 45°: its corner points at the ray.
  EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(2.0f), 1e-3f);
}

TEST(Raycast, UnusableCastsHitNothing) {
  Space space;
  add_box(space, 1, {0, 0, 2}, {1, 1, 1});
  // Each cast points at the box or starts in front of it, so the miss comes from the bad argument:
  // no direction, no reach, a negative reach, a NaN origin or a line of no length.
  EXPECT_FALSE(space.raycast({0, 0, 0}, Vec3::zero(), 10));
  EXPECT_FALSE(space.raycast({0, 0, 0}, Vec3::forward(), 0));
  EXPECT_FALSE(space.raycast({0, 0, 0}, Vec3::forward(), -1));
  EXPECT_FALSE(space.raycast({NAN, 0, 0}, Vec3::forward(), 10));
  EXPECT_FALSE(space.linecast({0, 0, 0}, {0, 0, 0}));
  EXPECT_TRUE(space.raycast_all({0, 0, 0}, Vec3::zero()).empty());
  // A direction need not be unit length.
  EXPECT_NEAR(space.raycast({0, 0, 0}, {0, 0, 7}, 10)->distance, 1.0f, 1e-4f);
}

TEST(Raycast, LinecastStopsAtItsEnd) {
  Space space;
  add_box(space, 1, {0, 0, 5}, {1, 1, 0.5f});
  EXPECT_FALSE(space.linecast({0, 0, 0}, {0, 0, 4.4f}));
  auto hit = space.linecast({0, 0, 0}, {0, 0, 4.6f});
  ASSERT_TRUE(hit);
  // The distance is in world units along the line and not a fraction of its length.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST(Raycast, CharacterControllerIsHitFromOutsideButNotFromItsOwnCamera) {
  Space space;
  ControllerDesc p = player_desc({0, 0, 0});
  p.layer = 8;
  ColliderId player = must(space.add_controller(p));
  add_box(space, 2, {0, 1.6f, 3}, {1, 1, 0.1f});

  // The camera height of 1.6 is inside the capsule, which is 2 m tall. The next ray uses the same
  // default mask and does hit the player, so layer 8 is not what lets this one pass.
  auto from_camera = space.raycast({0, 1.6f, 0}, Vec3::forward(), 4);
  ASSERT_TRUE(from_camera);
  EXPECT_EQ(from_camera->user, 2u);

  auto eye_ray = space.raycast({0, 1.6f, -10}, Vec3::forward(), 20);
  ASSERT_TRUE(eye_ray);
  EXPECT_EQ(eye_ray->user, 100u);
  EXPECT_EQ(eye_ray->collider, player);
  EXPECT_FALSE(space.raycast({0, 1.6f, -10}, Vec3::forward(), 9, ~(1u << 8)));
}

}  // namespace
}  // namespace nw::phys::test
