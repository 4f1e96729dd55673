// The character controller: a capsule moved by convex sweeps with our own
// collide-and-slide, in three passes (up by the step offset, across, down), the
// way kinematic character controllers in shipped games work. Bullet's own
// btKinematicCharacterController is not used: it tunnels and jitters.
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/ray_filter.h"
#include "platform/physics/space_state.h"

namespace nw::phys {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr btScalar kTiny = btScalar(1e-6);
// The surface probe under an edge contact: this far above the contact and
// this far in toward the surface the capsule rests on.
constexpr btScalar kProbeUp = btScalar(0.05);
constexpr btScalar kProbeIn = btScalar(0.02);

const btVector3 kUp(0, 1, 0);

struct Sweep {
  bool hit = false;
  btVector3 normal{0, 0, 0};   // faces the capsule
  btVector3 contact{0, 0, 0};  // where the capsule touched
};

// Nearest solid surface that the capsule moves into. Triggers, the capsule
// itself and surfaces it moves away from or along are passed through, so a
// capsule resting against a wall can always leave it.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const btCollisionObject* self_, const btVector3& motion_) : self(self_), motion(motion_) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && o->hasContactResponse();
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool in_world_space) override {
    btVector3 n = in_world_space ? r.m_hitNormalLocal
                                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.length2() < kTiny) return m_closestHitFraction;
    n.normalize();
    if (n.dot(motion) > -btScalar(1e-4) * motion.length()) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    normal = n;
    return r.m_hitFraction;
  }

  const btCollisionObject* self;
  btVector3 motion;
  btVector3 normal{0, 0, 0};
};

// The deepest overlap with solid geometry, as the push that undoes it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  explicit OverlapCallback(const btCollisionObject* self_) : self(self_) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && o->hasContactResponse();
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    btScalar depth = -cp.getDistance();
    if (depth <= btScalar(1e-4) || depth <= deepest) return 0;
    // Bullet's normal points from object 1 toward object 0.
    btVector3 n = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    deepest = depth;
    push = n * depth;
    return 0;
  }

  const btCollisionObject* self;
  btScalar deepest = 0;
  btVector3 push{0, 0, 0};
};

class Mover {
 public:
  Mover(btCollisionWorld& world, Collider& c)
      : world_(world),
        object_(c.object.get()),
        shape_(static_cast<btCapsuleShape*>(c.shape.get())),
        state_(*c.controller) {}

  // Pushes the capsule out of anything that has moved into it (a door that
  // swung shut on it, a body dropped onto it) before it tries to move.
  btVector3 recover(btVector3 centre) {
    for (int i = 0; i < kRecoverIterations; ++i) {
      object_->setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
      OverlapCallback overlap(object_);
      world_.contactTest(object_, overlap);
      if (overlap.deepest <= 0) break;
      centre += overlap.push;
    }
    return centre;
  }

  struct Outcome {
    btVector3 centre{0, 0, 0};
    CollisionFlags flags;
    bool retry = false;  // stepped onto something too steep or too tall: redo without stepping
  };

  Outcome attempt(const btVector3& start, const btVector3& d, btScalar step_offset) {
    Outcome out;
    btVector3 pos = start;
    btVector3 across(d.x(), 0, d.z());
    btScalar dy = d.y();
    bool sideways = across.length2() > kTiny * kTiny;
    btScalar lift = sideways ? step_offset : 0;

    // Up: the step offset (only when walking) plus any upward part of the move.
    btScalar up = lift + std::max(dy, btScalar(0));
    if (up > 0) {
      btVector3 left;
      Sweep s = move_along(pos, kUp * up, left);
      if (s.hit && dy > 0) out.flags.above = true;
    }
    btScalar raised = pos.y() - start.y();

    if (sideways) slide_across(pos, across, out.flags);

    // Down: undo the lift and add any downward part of the move.
    btScalar target_y = start.y() + (dy > 0 ? std::min(dy, raised) : dy);
    btVector3 remaining(0, -(pos.y() - target_y), 0);
    for (int i = 0; i < kSlideIterations && remaining.y() < -kTiny; ++i) {
      btVector3 left;
      Sweep s = move_along(pos, remaining, left);
      if (!s.hit) break;
      if (s.normal.y() > btScalar(1e-3)) out.flags.below = true;
      else out.flags.sides = true;
      btScalar ground_y = surface_normal_y(s);
      // Stepping may only land on what is no taller than the step offset: the
      // lip of a higher ledge, caught by the lifted capsule, is no footing. (On
      // a slope the round bottom touches r(1 - cos) above its lowest point.)
      btScalar rise = s.contact.y() - foot(start) - shape_->getRadius() * (1 - ground_y);
      bool stepped_too_high = lift > 0 && rise > lift + btScalar(1e-3);
      if (!stepped_too_high && ground_y >= state_.min_ground_normal_y - btScalar(1e-4)) break;
      if (lift > 0 && pos.y() > start.y() + btScalar(1e-4)) {
        out.retry = true;
        return out;
      }
      // Too steep to stand on: what is left of the fall slides down along it.
      left -= s.normal * left.dot(s.normal);
      if (left.y() >= 0) break;
      remaining = left;
    }
    out.centre = pos;
    return out;
  }

 private:
  btScalar foot(const btVector3& centre) const {
    return centre.y() - shape_->getHalfHeight() - shape_->getRadius();
  }

  // Moves the capsule from `pos` by `motion`, stopping skin_width short of the
  // first surface; a surface within skin_width past the end still counts as a
  // touch, so a character standing on the ground stays grounded however small
  // the step. `left` receives the part of the motion not made.
  Sweep move_along(btVector3& pos, const btVector3& motion, btVector3& left) {
    Sweep s;
    left = btVector3(0, 0, 0);
    btScalar len = motion.length();
    if (len < kTiny) return s;
    btVector3 dir = motion / len;
    btScalar skin = state_.skin_width;
    btScalar reach = len + skin;
    SweepCallback cb(object_, dir);
    btTransform from(btQuaternion::getIdentity(), pos);
    btTransform to(btQuaternion::getIdentity(), pos + dir * reach);
    world_.convexSweepTest(shape_, from, to, cb);
    if (!cb.hasHit()) {
      pos += motion;
      return s;
    }
    btScalar contact_distance = cb.m_closestHitFraction * reach;
    s.hit = true;
    s.normal = cb.normal;
    // The capsule touches with the point of its surface furthest against the
    // normal: on the bottom cap for ground, the top cap for a ceiling.
    btVector3 at_contact = pos + dir * contact_distance;
    btScalar half = shape_->getHalfHeight();
    btVector3 cap = at_contact + kUp * (s.normal.y() > 0 ? -half : s.normal.y() < 0 ? half : 0);
    s.contact = cap - s.normal * shape_->getRadius();
    // Stop where the gap measured along the normal is the skin width.
    btScalar facing = std::max(-dir.dot(s.normal), btScalar(1e-3));
    btScalar travel = std::clamp(contact_distance - skin / facing, btScalar(0), len);
    pos += dir * travel;
    left = dir * (len - travel);
    return s;
  }

  // Across: walls stop the capsule and it slides along them, never up them;
  // climbing is left to the step offset and the down pass, which can tell a
  // ledge from a slope.
  void slide_across(btVector3& pos, btVector3 motion, CollisionFlags& flags) {
    btVector3 first_wall(0, 0, 0);
    for (int i = 0; i < kSlideIterations && motion.length2() > kTiny * kTiny; ++i) {
      btVector3 left;
      Sweep s = move_along(pos, motion, left);
      if (!s.hit) break;
      flags.sides = true;
      btVector3 wall(s.normal.x(), 0, s.normal.z());
      if (wall.length2() < kTiny) break;
      wall.normalize();
      left -= wall * left.dot(wall);
      left.setY(0);
      // In a corner the second wall's slide would push into the first.
      if (i > 0 && left.dot(first_wall) < -kTiny) break;
      if (i == 0) first_wall = wall;
      motion = left;
    }
  }

  // The up-component of the surface under a contact. A contact on an edge
  // (the lip of a stair) has a tilted normal whatever the surface; a short ray
  // just inside the edge tells the flat top of a step from a steep slope.
  btScalar surface_normal_y(const Sweep& s) {
    if (s.normal.y() >= btScalar(0.999) || s.normal.y() <= btScalar(1e-3)) return s.normal.y();
    btVector3 in(-s.normal.x(), 0, -s.normal.z());
    in.normalize();
    RayRules rules;
    rules.from = s.contact + kUp * kProbeUp + in * kProbeIn;
    rules.to = rules.from - kUp * (2 * kProbeUp);
    rules.hit_triggers = false;
    rules.exclude = object_;
    NearestRay probe(rules);
    world_.rayTest(rules.from, rules.to, probe);
    return probe.hasHit() ? probe.normal.normalized().y() : s.normal.y();
  }

  btCollisionWorld& world_;
  btCollisionObject* object_;
  btCapsuleShape* shape_;
  ControllerState& state_;
};

}  // namespace

CollisionFlags Space::move(ColliderId id, Vec3 displacement, float dt) {
  State& s = *state_;
  Collider* c = s.find(id);
  if (!c || !c->is_controller() || !c->enabled || !finite(displacement)) return {};
  ControllerState& cs = *c->controller;
  btVector3 start = to_bt(c->pose.position + c->offset);
  btVector3 d = to_bt(displacement);
  if (d.length2() < kTiny * kTiny) {
    // Standing still: what it stands on has not changed.
    cs.velocity = Vec3::zero();
    return cs.flags;
  }

  Mover mover(s.world, *c);
  btVector3 from = mover.recover(start);
  Mover::Outcome out = mover.attempt(from, d, cs.step_offset);
  if (out.retry) out = mover.attempt(from, d, 0);

  c->pose.position = to_nw(out.centre) - c->offset;
  c->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), out.centre));
  s.world.updateSingleAabb(c->object.get());
  cs.flags = out.flags;
  cs.velocity = dt > 0.0f && std::isfinite(dt) ? to_nw(out.centre - start) / dt : Vec3::zero();
  return cs.flags;
}

bool Space::is_grounded(ColliderId id) const {
  const Collider* c = state_->find(id);
  return c && c->is_controller() && c->controller->flags.below;
}

CollisionFlags Space::collision_flags(ColliderId id) const {
  const Collider* c = state_->find(id);
  return c && c->is_controller() ? c->controller->flags : CollisionFlags{};
}

}  // namespace nw::phys
