// The physics components scripts use: colliders, rigid bodies, the character
// controller, and the queries (ray and line casts). They mirror their objects
// into the physics space every step and bring trigger and contact callbacks
// back to the objects' scripts.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_components.h"

namespace nw {

class Rigidbody;
class PhysicsSystem;

class Collider : public Component {
  NW_TYPE(Collider, Component)
  bool is_trigger = false;
  Vec3 center;
  // Static solid colliders feed the navigation mesh unless this is off (doors, loose props).
  bool navigation_static = true;
  void describe(Describe& d) override;

  // The rigid body on this object or a parent, or empty.
  Ref<Rigidbody> attached_rigidbody() const;
  bool is_trigger_volume() const { return is_trigger; }
  void set_trigger(bool t);

  // Engine side.
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  virtual phys::Shape shape() const = 0;
  phys::ColliderId id() const { return id_; }
  void set_id(phys::ColliderId id) { id_ = id; }
  uint64_t synced_version = 0;
  int synced_layer = -1;
  bool follows_object = false;  // static or kinematic in the space: its object moves it
  bool is_controller = false;

 private:
  phys::ColliderId id_;
};

class BoxCollider : public Collider {
  NW_TYPE(BoxCollider, Collider)
  Vec3 size{1, 1, 1};
  void describe(Describe& d) override;
  phys::Shape shape() const override;
};

class SphereCollider : public Collider {
  NW_TYPE(SphereCollider, Collider)
  float radius = 0.5f;
  void describe(Describe& d) override;
  phys::Shape shape() const override;
};

class CapsuleCollider : public Collider {
  NW_TYPE(CapsuleCollider, Collider)
  float radius = 0.5f;
  float height = 2.0f;
  void describe(Describe& d) override;
  phys::Shape shape() const override;
};

// The ground: takes its heights from the Terrain component on the same object.
class TerrainCollider : public Collider {
  NW_TYPE(TerrainCollider, Collider)
  phys::Shape shape() const override;
};

class Rigidbody : public Component {
  NW_TYPE(Rigidbody, Component)
  float mass = 1.0f;
  float drag = 0.0f;
  float angular_drag = 0.05f;
  bool use_gravity = true;
  bool is_kinematic = false;
  bool freeze_rotation = false;  // all three axes
  bool freeze_rotation_x = false, freeze_rotation_y = false, freeze_rotation_z = false;
  void describe(Describe& d) override;

  Vec3 velocity() const;
  void set_velocity(Vec3 v);
  Vec3 angular_velocity() const;
  void set_angular_velocity(Vec3 v);
  void set_kinematic(bool k);
  void set_use_gravity(bool g);
  void set_freeze_rotation(bool f);
  void add_force(Vec3 f);
  // Moves the body (and its object) now.
  void move_position(Vec3 p);

  void on_enable() override;
  void on_disable() override;
  Vec3 pending_velocity;
  bool has_pending_velocity = false;
};

// The player's capsule. It is a collider too, so trigger volumes hand it to
// scripts like any other.
class CharacterController : public Collider {
  NW_TYPE(CharacterController, Collider)
  float height = 2.0f;
  float radius = 0.5f;
  Vec3 center;
  float step_offset = 0.3f;
  float slope_limit = 45.0f;
  float skin_width = 0.08f;
  void describe(Describe& d) override;

  // Moves by `displacement`, colliding and sliding; returns what was touched.
  phys::CollisionFlags move(Vec3 displacement);
  bool is_grounded() const { return grounded_; }
  // Actual displacement of the last move ÷ the frame time.
  Vec3 velocity() const { return velocity_; }
  phys::CollisionFlags collision_flags() const { return flags_; }

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  phys::Shape shape() const override { return phys::CapsuleShape{radius, height, center}; }

 private:
  bool grounded_ = false;
  Vec3 velocity_;
  phys::CollisionFlags flags_;
};

// What a trigger or contact callback is told about the other side.
struct Collision {
  Ref<GameObject> game_object;  // the other object
  Ref<Collider> collider;       // the other collider
  Vec3 point;
  Vec3 normal;
  Vec3 relative_velocity;
};

struct RaycastHit {
  Ref<Collider> collider;
  Ref<GameObject> game_object;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Transform& transform() const { return game_object->transform(); }
};

inline constexpr uint32_t kDefaultRaycastLayers = phys::kDefaultRaycastLayers;
inline constexpr float kInfinity = phys::kInfinity;

namespace physics {
// The first hit along the ray within `max_distance`, or nothing. A cast that
// starts inside a collider does not hit that collider.
std::optional<RaycastHit> raycast(World& w, Vec3 origin, Vec3 direction, float max_distance = kInfinity,
                                  uint32_t layer_mask = kDefaultRaycastLayers,
                                  phys::QueryTriggers triggers = phys::QueryTriggers::UseGlobal);
inline std::optional<RaycastHit> raycast(World& w, const Ray& ray, float max_distance = kInfinity,
                                         uint32_t layer_mask = kDefaultRaycastLayers) {
  return raycast(w, ray.origin, ray.direction, max_distance, layer_mask);
}
std::vector<RaycastHit> raycast_all(World& w, Vec3 origin, Vec3 direction, float max_distance = kInfinity,
                                    uint32_t layer_mask = kDefaultRaycastLayers);
// The first hit between two points, or nothing.
std::optional<RaycastHit> linecast(World& w, Vec3 from, Vec3 to, uint32_t layer_mask = kDefaultRaycastLayers);
Vec3 gravity(World& w);
void set_gravity(World& w, Vec3 g);
void set_queries_hit_triggers(World& w, bool hit);
}  // namespace physics

// The module: owns the space, mirrors poses each step, delivers callbacks.
PhysicsSystem& physics_system(World& w);
void register_physics_types(TypeRegistry& r);

}  // namespace nw
