/*
 * Screens collider, body, pose and controller descriptions, then turns accepted ones into Bullet
 * collision shapes. Each check returns the text of the first problem it meets, and an empty string
 * means the input passed. The build functions test nothing themselves, so they rely on the checks
 * having run: an empty mesh, a one-sample terrain or a wrong index would otherwise reach Bullet.
 * Building fills in the collider's shape and an unscaled offset from the object's position to the
 * shape's centre, which the caller scales and rotates when it places the object.
 */
#include "platform/physics/shape_build.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/physics/bullet_convert.h"

namespace nw::phys {
namespace {

std::string str(Vec3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

std::string str(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

const char* kind_name(ColliderKind kind) {
  switch (kind) {
    case ColliderKind::Box: return "box collider";
    case ColliderKind::Sphere: return "sphere collider";
    case ColliderKind::Capsule: return "capsule collider";
    case ColliderKind::Mesh: return "mesh collider";
    case ColliderKind::Terrain: return "terrain collider";
    case ColliderKind::Controller: return "character controller";
  }
  return "collider";
}

// The comparison alone turns away NaN, but infinity would pass it, so isfinite is needed as well.
bool positive(float v) { return std::isfinite(v) && v > 0.0f; }
bool non_negative(float v) { return std::isfinite(v) && v >= 0.0f; }

std::string check_shape(const BoxShape& s) {
  if (!positive(s.half_extents.x) || !positive(s.half_extents.y) || !positive(s.half_extents.z))
    return "half extents must be positive, got " + str(s.half_extents);
  if (!finite(s.center)) return "center is not a finite point";
  return {};
}

std::string check_shape(const SphereShape& s) {
  if (!positive(s.radius)) return "radius must be positive, got " + str(s.radius);
  if (!finite(s.center)) return "center is not a finite point";
  return {};
}

std::string check_shape(const CapsuleShape& s) {
  if (!positive(s.radius)) return "radius must be positive, got " + str(s.radius);
  if (!non_negative(s.height)) return "height must not be negative, got " + str(s.height);
  if (!finite(s.center)) return "center is not a finite point";
  return {};
}

std::string check_shape(const MeshShape& s) {
  if (s.vertices.empty() || s.indices.empty()) return "mesh has no triangles";
  if (s.indices.size() % 3 != 0)
    return "mesh index count " + std::to_string(s.indices.size()) + " is not a multiple of 3";
  // Bullet follows these indices into the vertex array without a bounds check, so each one is
  // compared with the vertex count here. With 4 vertices the largest index accepted is 3.
  for (std::size_t i = 0; i < s.indices.size(); ++i) {
    if (s.indices[i] >= s.vertices.size())
      return "mesh index " + std::to_string(i) + " is " + std::to_string(s.indices[i]) + ", past the " +
             std::to_string(s.vertices.size()) + " vertices";
  }
  for (std::size_t i = 0; i < s.vertices.size(); ++i) {
    if (!finite(s.vertices[i])) return "mesh vertex " + std::to_string(i) + " is not a finite point";
  }
  return {};
}

std::string check_shape(const TerrainShape& s) {
  // build_shape divides the terrain's size by the sample count minus one, so a single sample along
  // a side would divide by zero.
  if (s.samples_x < 2 || s.samples_z < 2)
    return "terrain needs at least 2 × 2 height samples, got " + std::to_string(s.samples_x) + " × " +
           std::to_string(s.samples_z);
  // Both factors are widened before multiplying, so a large grid does not overflow int.
  std::size_t expected = static_cast<std::size_t>(s.samples_x) * static_cast<std::size_t>(s.samples_z);
  if (s.heights.size() != expected)
    return "terrain has " + std::to_string(s.heights.size()) + " heights, " + std::to_string(s.samples_x) +
           " × " + std::to_string(s.samples_z) + " needs " + std::to_string(expected);
  if (!positive(s.size_x) || !positive(s.size_z))
    return "terrain size must be positive, got " + str(s.size_x) + " × " + str(s.size_z);
  if (!finite(s.origin)) return "terrain origin is not a finite point";
  for (std::size_t i = 0; i < s.heights.size(); ++i) {
    if (!std::isfinite(s.heights[i])) return "terrain height " + std::to_string(i) + " is not finite";
  }
  return {};
}

}  // namespace

std::string describe(ColliderKind kind, UserId user) {
  return std::string(kind_name(kind)) + " (user " + std::to_string(user) + ")";
}

std::string describe(const Collider& c) { return describe(c.kind, c.user); }

// The case numbers follow the order of the alternatives in the Shape variant. Reordering them, or
// adding one without a case here, gives the wrong kind, and std::get in build_shape then throws.
ColliderKind kind_of(const Shape& shape) {
  switch (shape.index()) {
    case 0: return ColliderKind::Box;
    case 1: return ColliderKind::Sphere;
    case 2: return ColliderKind::Capsule;
    case 3: return ColliderKind::Mesh;
    default: return ColliderKind::Terrain;
  }
}

// Zero and negative scales pass, since safe_scale deals with the tiny ones and mirrored objects
// are allowed.
std::string check_pose(const Pose& pose) {
  if (!finite(pose.position)) return "position is not a finite point";
  if (!finite(pose.rotation)) return "rotation is not finite";
  if (!finite(pose.scale)) return "scale is not finite";
  return {};
}

std::string check_body(const BodyDesc& body) {
  if (!positive(body.mass)) return "mass must be positive, got " + str(body.mass);
  if (!non_negative(body.drag)) return "drag must not be negative, got " + str(body.drag);
  if (!non_negative(body.angular_drag))
    return "angular drag must not be negative, got " + str(body.angular_drag);
  if (!finite(body.velocity) || !finite(body.angular_velocity)) return "velocity is not finite";
  return {};
}

// Tests run from the shape outwards and each is skipped once a problem is set, so a dynamic mesh
// on layer 40 is reported only for being dynamic. The text is prefixed with the collider's kind
// and user.
std::string check_collider(const ColliderDesc& desc) {
  ColliderKind kind = kind_of(desc.shape);
  std::string problem = std::visit([](const auto& s) { return check_shape(s); }, desc.shape);
  // The motion decides this, not the kinematic flag in the body: a dynamic mesh is refused even
  // when that flag is set.
  if (problem.empty() && desc.motion == Motion::Dynamic &&
      (kind == ColliderKind::Mesh || kind == ColliderKind::Terrain))
    problem = "a triangle mesh or terrain cannot be a rigid body; make it static or kinematic";
  // The layer becomes a bit position in a 32-bit collision group, so a value outside the range
  // would make the shift undefined.
  if (problem.empty() && (desc.layer < 0 || desc.layer >= kLayerCount))
    problem = "layer must be 0..31, got " + std::to_string(desc.layer);
  if (problem.empty()) problem = check_pose(desc.pose);
  if (problem.empty() && desc.motion == Motion::Dynamic) problem = check_body(desc.body);
  if (problem.empty() && (!non_negative(desc.surface.friction) || !non_negative(desc.surface.restitution)))
    problem = "friction and restitution must not be negative";
  if (problem.empty()) return {};
  return describe(kind, desc.user) + ": " + problem;
}

// The order of the chain matters: the step offset is compared with height and radius only after
// those are known to be finite and positive. The capsule's real height is at least two radii, so
// height 1 with radius 0.6 allows a step offset up to 1.2.
std::string check_controller(const ControllerDesc& d) {
  std::string problem;
  if (!positive(d.radius)) problem = "radius must be positive, got " + str(d.radius);
  else if (!positive(d.height)) problem = "height must be positive, got " + str(d.height);
  else if (!non_negative(d.step_offset)) problem = "step offset must not be negative, got " + str(d.step_offset);
  else if (d.step_offset > std::max(d.height, 2.0f * d.radius))
    problem = "step offset " + str(d.step_offset) + " is taller than the capsule";
  else if (!std::isfinite(d.slope_limit) || d.slope_limit < 0.0f || d.slope_limit > 180.0f)
    problem = "slope limit must be 0..180 degrees, got " + str(d.slope_limit);
  else if (!non_negative(d.skin_width)) problem = "skin width must not be negative, got " + str(d.skin_width);
  else if (d.skin_width >= d.radius) problem = "skin width must be smaller than the radius";
  else if (!finite(d.center) || !finite(d.position) || !finite(d.rotation))
    problem = "position, rotation and center must be finite";
  else if (d.layer < 0 || d.layer >= kLayerCount)
    problem = "layer must be 0..31, got " + std::to_string(d.layer);
  if (problem.empty()) return {};
  return describe(ColliderKind::Controller, d.user) + ": " + problem;
}

// Zero becomes 0.0001 and -0.00001 becomes -0.0001, while 0.5 passes unchanged.
Vec3 safe_scale(Vec3 s) {
  auto fix = [](float v) {
    constexpr float kSmallest = 1e-4f;
    return std::fabs(v) < kSmallest ? std::copysign(kSmallest, v) : v;
  };
  return {fix(s.x), fix(s.y), fix(s.z)};
}

// c.source must hold the alternative that c.kind names. A box, sphere or capsule gets a new shape
// on each call and the old one is freed, so the caller has to take the object out of the world
// first and hand it the new shape afterwards.
void build_shape(Collider& c, Vec3 scale) {
  Vec3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  switch (c.kind) {
    case ColliderKind::Box: {
      const auto& s = std::get<BoxShape>(c.source);
      c.shape = std::make_unique<btBoxShape>(to_bt(nw::scale(s.half_extents, a)));
      c.offset = s.center;
      break;
    }
    case ColliderKind::Sphere: {
      const auto& s = std::get<SphereShape>(c.source);
      // A sphere cannot be stretched into an ellipsoid, so the largest axis wins: radius 0.5 at
      // scale (1, 3, 2) becomes 1.5.
      c.shape = std::make_unique<btSphereShape>(s.radius * std::max({a.x, a.y, a.z}));
      c.offset = s.center;
      break;
    }
    case ColliderKind::Capsule: {
      const auto& s = std::get<CapsuleShape>(c.source);
      float radius = s.radius * std::max(a.x, a.z);
      // Our height runs from tip to tip, while Bullet wants only the part between the cap centres.
      // Radius 0.5 and height 2 at scale (1, 2, 3) give radius 1.5 and a middle part of 4 - 3 = 1.
      // When the caps alone are taller than the height, the middle is 0 and the capsule is a
      // sphere.
      float cylinder = std::max(0.0f, s.height * a.y - 2.0f * radius);
      c.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      c.offset = s.center;
      break;
    }
    case ColliderKind::Mesh: {
      if (!c.shape) {
        const auto& s = std::get<MeshShape>(c.source);
        static_assert(sizeof(Vec3) == 3 * sizeof(float), "vertices are handed to Bullet as packed floats");
        c.mesh_indices.assign(s.indices.begin(), s.indices.end());
        // Bullet keeps pointers to the indices and vertices instead of copying them. Both
        // c.mesh_indices and the vertices in c.source must stay unchanged and in place for as long
        // as the shape lives.
        c.mesh_data = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(c.mesh_indices.size() / 3), c.mesh_indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(s.vertices.size()),
            const_cast<btScalar*>(reinterpret_cast<const btScalar*>(s.vertices.data())),
            static_cast<int>(sizeof(Vec3)));
        c.shape = std::make_unique<btBvhTriangleMeshShape>(c.mesh_data.get(), true, true);
      }
      // This also runs right after the first build, which knows nothing of the scale. The signs
      // are kept here, so a mesh can be mirrored.
      c.shape->setLocalScaling(to_bt(scale));
      c.offset = Vec3::zero();
      break;
    }
    case ColliderKind::Terrain: {
      const auto& s = std::get<TerrainShape>(c.source);
      auto [low, high] = std::minmax_element(s.heights.begin(), s.heights.end());
      if (!c.shape) {
        // The heights are read in place from c.source, so that vector must outlive the shape and
        // keep its storage. The 1 makes Y the up axis.
        c.shape = std::make_unique<btHeightfieldTerrainShape>(s.samples_x, s.samples_z, s.heights.data(), *low,
                                                              *high, 1, false);
      }
      // Bullet lays the grid out one unit per sample around its middle.
      float step_x = s.size_x / static_cast<float>(s.samples_x - 1);
      // Five samples over a size of 100 have four gaps between them, so each step is 25.
      float step_z = s.size_z / static_cast<float>(s.samples_z - 1);
      auto* terrain = static_cast<btHeightfieldTerrainShape*>(c.shape.get());
      // Heights are already in the terrain's own units and take only the object's scale, whereas
      // the grid axes also need the step length.
      terrain->setLocalScaling(btVector3(step_x * scale.x, scale.y, step_z * scale.z));
      terrain->buildAccelerator();  // chunked min/max heights: long rays over the level stay cheap
      // Bullet centres a heightfield on the middle of its height range too. Heights from 2 to 10
      // on a 100 × 100 terrain with its origin at zero give the offset (50, 6, 50).
      c.offset = s.origin + Vec3{s.size_x * 0.5f, (*low + *high) * 0.5f, s.size_z * 0.5f};
      break;
    }
    case ColliderKind::Controller: build_controller_shape(c); break;
  }
}

// c.controller must already be set. The pose's scale plays no part: height 1.8 and radius 0.3 give
// a middle part of 1.2 between the caps.
void build_controller_shape(Collider& c) {
  const ControllerState& cs = *c.controller;
  float cylinder = std::max(0.0f, cs.height - 2.0f * cs.radius);
  c.shape = std::make_unique<btCapsuleShape>(cs.radius, cylinder);
  c.offset = cs.center;
}

}  // namespace nw::phys
