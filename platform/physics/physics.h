// Collision and rigid-body physics for one loaded scene, on Bullet: colliders on
// 32 layers, ray and line casts, trigger volumes, contacts, rigid bodies and the
// character controller the player walks with.
//
// This layer knows nothing of scene objects. Every collider carries a number the
// caller chooses (`user`), and everything the space reports names colliders by
// that number, so the engine can map hits and events back to its own objects.
//
// Typical frame: the caller calls step(kFixedStep) as often as game time asks,
// reading trigger_events() and contact_events() after each step; scripts cast
// rays and move the character controller in between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/math.h"

namespace nw::phys {

using UserId = std::uint64_t;

inline constexpr int kLayerCount = 32;
// Objects that taps and sight lines must not hit (trigger volumes in front of
// doors, for one) go on this layer; the default query mask leaves it out.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr std::uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The game's physics step; step() accepts others, drag is exact for any.
inline constexpr float kFixedStep = 0.02f;

// A collider handle. Handles of removed colliders go stale: every call with one
// fails quietly (false, nothing, or an error status) and never touches another
// collider that took its slot.
struct ColliderId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 means "no collider"
  constexpr bool valid() const { return generation != 0; }
  constexpr bool operator==(const ColliderId&) const = default;
};

// Outcome of a call that can refuse bad input; `error` says why, naming the
// collider by its user number.
struct Status {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
  static Status fail(std::string message) { return Status{std::move(message)}; }
};

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Status failure) : error_(std::move(failure.error)) {}
  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const { return *value_; }
  const T& operator*() const { return *value_; }
  const std::string& error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

// Where a collider's object stands. Scale multiplies the shape in the object's
// own axes, before the rotation.
struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::one();
  // Unscaled: safer than Pose{p, r, {}}, whose empty braces mean scale zero.
  static constexpr Pose at(Vec3 position, Quat rotation = {}) { return Pose{position, rotation, Vec3::one()}; }
};

// Shapes, in the object's local space. `center` offsets the shape from the
// object's position (and is scaled and rotated with it).
struct BoxShape {
  Vec3 half_extents{0.5f, 0.5f, 0.5f};
  Vec3 center;
};
struct SphereShape {
  float radius = 0.5f;
  Vec3 center;
};
// Upright capsule: `height` is end to end, caps included; a height below two
// radii makes a sphere. Scale: radius by the larger of |x| and |z|, height by |y|.
struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;
  Vec3 center;
};
// Static or kinematic only. Triangles are hit from both sides: a mesh is a
// surface (a house, a rock face), not a solid with an inside.
struct MeshShape {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};
// Height field: samples_x × samples_z heights, row by row along z
// (heights[z * samples_x + x]), spread evenly over size_x × size_z.
// Sample (0, 0) sits at `origin` (local space), heights are added to origin.y.
// Static or kinematic only.
struct TerrainShape {
  int samples_x = 0;
  int samples_z = 0;
  std::vector<float> heights;
  float size_x = 0;
  float size_z = 0;
  Vec3 origin;
};
using Shape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape, TerrainShape>;

// Who reports whom: a rigid body meets everything (contacts with solids,
// trigger events with triggers); a trigger also reports the controller and
// Kinematic colliders, and a Kinematic or Dynamic trigger reports Static ones.
// Two Static colliders never report each other, so scenery that never moves is
// best made Static: a device's volume then reports the player, not the floor.
enum class Motion : std::uint8_t {
  Static,     // never moves by itself; set_pose may still place it
  Kinematic,  // moved by the caller with set_pose, pushes rigid bodies it meets
  Dynamic,    // a rigid body moved by the simulation
};

// Rotation axes (world axes) that the simulation may not turn a body about.
struct AxisLock {
  bool x = false, y = false, z = false;
  static constexpr AxisLock all() { return {true, true, true}; }
  constexpr bool operator==(const AxisLock&) const = default;
};

// Rigid-body settings of a Dynamic collider.
struct BodyDesc {
  float mass = 1.0f;
  float drag = 0.0f;           // per second: velocity shrinks by 1 / (1 + drag × dt) each step
  float angular_drag = 0.05f;  // the same for spin
  bool use_gravity = true;
  bool kinematic = false;  // moved by set_pose like a Kinematic collider until cleared
  AxisLock freeze_rotation;
  Vec3 velocity;
  Vec3 angular_velocity;  // radians per second
};

struct SurfaceDesc {
  float friction = 0.6f;
  float restitution = 0.0f;
};

struct ColliderDesc {
  UserId user = 0;
  Shape shape = BoxShape{};
  Pose pose;
  bool trigger = false;  // reports overlaps, blocks nothing
  int layer = 0;         // 0..31
  bool enabled = true;
  Motion motion = Motion::Static;
  BodyDesc body;  // read for Dynamic only
  SurfaceDesc surface;
};

// The player's capsule. It stays upright whatever the object's rotation; its
// centre is at position + center. Rigid bodies bump into it, triggers see it,
// rays hit it on its layer; trigger volumes never block it.
struct ControllerDesc {
  UserId user = 0;
  Vec3 position;
  Quat rotation;  // kept for pose(), the capsule ignores it
  float height = 2.0f;  // end to end, caps included
  float radius = 0.5f;
  Vec3 center;
  float step_offset = 0.3f;   // tallest ledge it walks up
  float slope_limit = 45.0f;  // steepest slope it walks up, in degrees
  float skin_width = 0.08f;   // gap kept between the capsule and what it touches
  int layer = 0;
  bool enabled = true;
};

// Which parts of the capsule touched something during a move.
struct CollisionFlags {
  bool sides = false;
  bool above = false;
  bool below = false;
  constexpr bool none() const { return !sides && !above && !below; }
  constexpr bool operator==(const CollisionFlags&) const = default;
};

// Whether a query hits trigger volumes.
enum class QueryTriggers : std::uint8_t { UseGlobal, Hit, Ignore };

struct RayHit {
  UserId user = 0;
  ColliderId collider;
  Vec3 point;
  Vec3 normal;  // faces the ray's origin
  float distance = 0;
};

enum class TriggerPhase : std::uint8_t { Enter, Exit };
// `other` entered or left the trigger `trigger`. Two triggers that overlap
// report each other, once from each side.
struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  UserId trigger = 0;
  UserId other = 0;
  ColliderId trigger_collider;
  ColliderId other_collider;
};

enum class ContactPhase : std::uint8_t { Begin, Stay, End };
// Two solid colliders touch; at least one is a rigid body, and when only one is,
// it is `a`. `normal` points from b toward a; `point` lies on b's surface.
// An End carries the last point and normal seen.
struct ContactEvent {
  ContactPhase phase = ContactPhase::Begin;
  UserId a = 0;
  UserId b = 0;
  ColliderId a_collider;
  ColliderId b_collider;
  Vec3 point;
  Vec3 normal;
};

class Space {
 public:
  Space();
  ~Space();
  Space(Space&&) noexcept;
  Space& operator=(Space&&) noexcept;
  Space(const Space&) = delete;
  Space& operator=(const Space&) = delete;

  // ---- world settings
  void set_gravity(Vec3 gravity);  // default (0, -9.81, 0)
  Vec3 gravity() const;
  void set_queries_hit_triggers(bool hit);  // default true
  bool queries_hit_triggers() const;

  // ---- colliders
  Result<ColliderId> add_collider(const ColliderDesc& desc);
  Result<ColliderId> add_controller(const ControllerDesc& desc);
  // Removes a collider or controller. The triggers it was in (and the triggers
  // it held) report their exits after the next step, as do ended contacts.
  bool remove(ColliderId id);
  bool alive(ColliderId id) const;
  std::size_t collider_count() const;
  UserId user(ColliderId id) const;  // 0 for a stale handle

  // A switched-off collider is hit by nothing and leaves every trigger it was in
  // (reported after the next step). Switching it on again re-enters them.
  Status set_enabled(ColliderId id, bool enabled);
  bool enabled(ColliderId id) const;
  // Places a collider. For a rigid body this teleports it (velocity is kept);
  // for a controller it is the teleport (scale is ignored). For a Kinematic
  // collider, successive poses give it the velocity it pushes bodies with.
  Status set_pose(ColliderId id, const Pose& pose);
  std::optional<Pose> pose(ColliderId id) const;
  Status set_layer(ColliderId id, int layer);
  int layer(ColliderId id) const;  // -1 for a stale handle
  Status set_trigger(ColliderId id, bool trigger);  // not for controllers
  bool is_trigger(ColliderId id) const;

  // ---- rigid bodies (Dynamic colliders; other kinds get an error status)
  Status set_velocity(ColliderId id, Vec3 velocity);
  // A body's velocity; for a controller, its last move's displacement ÷ dt.
  Vec3 velocity(ColliderId id) const;
  Status set_angular_velocity(ColliderId id, Vec3 radians_per_second);
  Vec3 angular_velocity(ColliderId id) const;
  Status set_kinematic(ColliderId id, bool kinematic);
  Status set_use_gravity(ColliderId id, bool use_gravity);
  Status set_freeze_rotation(ColliderId id, AxisLock axes);
  Status set_mass(ColliderId id, float mass);
  Status set_drag(ColliderId id, float drag);
  Status set_angular_drag(ColliderId id, float angular_drag);
  // A force acts during the next step only; an impulse changes velocity at once.
  Status add_force(ColliderId id, Vec3 force);
  Status add_impulse(ColliderId id, Vec3 impulse);
  // The body's settings as they stand now, velocities included.
  std::optional<BodyDesc> body(ColliderId id) const;

  // ---- character controller
  // Moves the capsule by `displacement` (no gravity is added here): slides along
  // walls, walks up ledges up to step_offset, not up slopes steeper than
  // slope_limit. `dt` is the time the move stands for, for velocity().
  // A disabled or stale controller does not move and reports nothing.
  CollisionFlags move(ColliderId id, Vec3 displacement, float dt);
  // True when the last move touched something below the capsule. A zero move
  // (a paused game) keeps what the move before it found.
  bool is_grounded(ColliderId id) const;
  CollisionFlags collision_flags(ColliderId id) const;

  // ---- queries
  // A cast that starts inside a box, sphere or capsule does not hit it, but hits
  // what lies beyond. A zero direction or a non-positive reach hits nothing.
  // Rays graze boxes, spheres and capsules to within about a centimetre (Bullet's
  // convex ray test stops there); meshes and terrain are exact.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float max_distance = kInfinity,
                                std::uint32_t layer_mask = kDefaultRaycastLayers,
                                QueryTriggers triggers = QueryTriggers::UseGlobal) const;
  // Every collider on the ray, the nearest first, each once.
  std::vector<RayHit> raycast_all(Vec3 origin, Vec3 direction, float max_distance = kInfinity,
                                  std::uint32_t layer_mask = kDefaultRaycastLayers,
                                  QueryTriggers triggers = QueryTriggers::UseGlobal) const;
  std::optional<RayHit> linecast(Vec3 from, Vec3 to, std::uint32_t layer_mask = kDefaultRaycastLayers,
                                 QueryTriggers triggers = QueryTriggers::UseGlobal) const;

  // ---- simulation
  // One step of `dt` seconds (non-positive or non-finite: nothing happens).
  // Afterwards the events below are this step's, in the order they happened;
  // exits caused by switching off or removing come first.
  void step(float dt);
  const std::vector<TriggerEvent>& trigger_events() const;
  const std::vector<ContactEvent>& contact_events() const;

  struct State;  // the module's own; opaque outside it

 private:
  friend struct SpaceAccess;
  std::unique_ptr<State> state_;
};

}  // namespace nw::phys
