// Small scenes for the physics tests: ground, walls, steps, bodies.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics.h"

namespace nw::phys::test {

// A turn of `degrees` about `axis` (unit), without needing the math library.
inline Quat turn(float degrees, Vec3 axis) {
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return Quat{axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// How far a rotation is from none (the length of its vector part).
inline float tilt(Quat q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z); }

inline ColliderId must(const Result<ColliderId>& r) {
  EXPECT_TRUE(r.ok()) << r.error();
  return r.ok() ? r.value() : ColliderId{};
}

inline ColliderId add_box(Space& space, UserId user, Vec3 position, Vec3 half_extents, Motion motion = Motion::Static,
                          bool trigger = false, int layer = 0, Quat rotation = {}) {
  ColliderDesc d;
  d.user = user;
  d.shape = BoxShape{half_extents, {}};
  d.pose.position = position;
  d.pose.rotation = rotation;
  d.motion = motion;
  d.trigger = trigger;
  d.layer = layer;
  return must(space.add_collider(d));
}

// A wide floor whose top face is at y = top.
inline ColliderId add_floor(Space& space, UserId user = 1, float top = 0.0f) {
  return add_box(space, user, {0, top - 0.5f, 0}, {50, 0.5f, 50});
}

// A flat or tilted height field, 41 × 41 samples over 40 × 40 units around the
// origin; `height(x, z)` gives the ground height at a world point.
template <class HeightFn>
ColliderId add_terrain(Space& space, UserId user, HeightFn height) {
  TerrainShape t;
  t.samples_x = 41;
  t.samples_z = 41;
  t.size_x = 40;
  t.size_z = 40;
  t.origin = {-20, 0, -20};
  for (int z = 0; z < t.samples_z; ++z)
    for (int x = 0; x < t.samples_x; ++x) t.heights.push_back(height(-20.0f + x, -20.0f + z));
  ColliderDesc d;
  d.user = user;
  d.shape = t;
  return must(space.add_collider(d));
}

inline ControllerDesc player_desc(Vec3 position, UserId user = 100) {
  ControllerDesc c;
  c.user = user;
  c.position = position;
  c.height = 2.0f;
  c.radius = 0.5f;
  c.center = {0, 1, 0};  // position is the feet
  c.step_offset = 0.4f;
  c.slope_limit = 45.0f;
  c.skin_width = 0.02f;
  return c;
}

// Steps the space until `seconds` have passed.
inline void run(Space& space, float seconds) {
  for (int i = 0, n = static_cast<int>(std::lround(seconds / kFixedStep)); i < n; ++i) space.step(kFixedStep);
}

// How a game script walks the controller: per frame, a horizontal move plus
// the gravity the script adds itself.
inline void walk(Space& space, ColliderId player, Vec3 horizontal_speed, float seconds, float dt = 1.0f / 60.0f) {
  for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i)
    space.move(player, (horizontal_speed + Vec3{0, -9.81f, 0}) * dt, dt);
}

inline Vec3 feet(const Space& space, ColliderId id) { return space.pose(id)->position; }

}  // namespace nw::phys::test
