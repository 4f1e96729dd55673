// What the space keeps for one collider: the caller's description, the Bullet
// shape and object built from it, and the controller's running state.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/physics.h"

namespace nw::phys {

enum class ColliderKind : std::uint8_t { Box, Sphere, Capsule, Mesh, Terrain, Controller };

struct ControllerState {
  float height = 2.0f;
  float radius = 0.5f;
  Vec3 center;
  float step_offset = 0.3f;
  float slope_limit = 45.0f;
  float skin_width = 0.08f;
  float min_ground_normal_y = 0.7071f;  // cos(slope_limit)
  CollisionFlags flags;
  Vec3 velocity;
};

struct Collider {
  ColliderId id;
  UserId user = 0;
  ColliderKind kind = ColliderKind::Box;
  Motion motion = Motion::Static;
  bool trigger = false;
  bool enabled = true;
  bool in_world = false;
  int layer = 0;
  Pose pose;  // as last placed; bodies read theirs back from Bullet

  // The shape as described; meshes and terrain keep their data here, and
  // Bullet points into it, so it never moves once built.
  Shape source;
  Vec3 offset;  // shape centre in object space, before scale
  std::vector<int> mesh_indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh_data;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;

  BodyDesc body;  // Dynamic only; velocities live in Bullet
  SurfaceDesc surface;
  std::optional<ControllerState> controller;

  // Moved by the simulation (a Dynamic collider that is not kinematic).
  bool simulated() const { return motion == Motion::Dynamic && !body.kinematic; }
  // Anything the caller or the simulation moves: everything but Static.
  bool moves() const { return motion != Motion::Static; }
  bool is_controller() const { return kind == ColliderKind::Controller; }
};

inline Collider* collider_of(const btCollisionObject* object) {
  return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// Which pairs the space watches. A rigid body meets everything; otherwise only
// a trigger matters, and only when something of the pair moves: a trigger that
// sees the controller or a kinematic body, or a trigger carried by the caller
// that meets static scenery. Two static colliders never report each other.
inline bool wants_pair(const Collider& a, const Collider& b) {
  if (a.simulated() || b.simulated()) return true;
  if (!a.trigger && !b.trigger) return false;
  return a.moves() || b.moves();
}

// "box collider (user 12)", for error messages.
std::string describe(const Collider& c);
std::string describe(ColliderKind kind, UserId user);

}  // namespace nw::phys
