// Space's rigid-body controls: velocity, forces, mass, drag, gravity, frozen
// rotation and the kinematic switch.
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/space_state.h"

namespace nw::phys {
namespace {

// The body of a live Dynamic collider, or the reason there is none.
struct BodyLookup {
  Collider* c = nullptr;
  // Set only when the lookup succeeds, so callers test this alone. When it is set, `c` is set too
  // and `status` is ok; when it is null, `status` holds the reason to return.
  btRigidBody* body = nullptr;
  Status status;
};

BodyLookup find_body(Space::State& s, ColliderId id) {
  BodyLookup r;
  r.c = s.find(id);
  if (!r.c) {
    r.status = Status::fail("physics: the collider handle is stale (removed or never made)");
    return r;
  }
  if (r.c->motion != Motion::Dynamic) {
    r.status = Status::fail(describe(*r.c) + ": not a rigid body");
    return r;
  }
  r.body = s.body_of(*r.c);
  return r;
}

Status kinematic_refusal(const Collider& c) {
  return Status::fail(describe(c) + ": kinematic; it moves by set_pose, not by velocity or force");
}

// Zero is allowed and means no drag. NaN and infinity are refused along with negative values.
bool usable(float v) { return std::isfinite(v) && v >= 0.0f; }

}  // namespace

Status Space::set_velocity(ColliderId id, Vec3 velocity) {
  BodyLookup r = find_body(*state_, id);
  if (!r.body) return r.status;
  if (!finite(velocity)) return Status::fail(describe(*r.c) + ": velocity is not finite");
  if (!r.c->simulated()) return kinematic_refusal(*r.c);
  r.body->setLinearVelocity(to_bt(velocity));
  // Bullet does not move a sleeping body, so without waking it the new velocity would have no
  // effect until something else did.
  r.body->activate(true);
  return {};
}

Vec3 Space::velocity(ColliderId id) const {
  const Collider* c = state_->find(id);
  if (!c) return {};
  // A controller's velocity is the one kept with its controller data, so it is answered before
  // Bullet is asked. Objects that are not rigid bodies fall through to zero.
  if (c->is_controller()) return c->controller->velocity;
  if (const btRigidBody* b = btRigidBody::upcast(c->object.get())) return to_nw(b->getLinearVelocity());
  return {};
}

Status Space::set_angular_velocity(ColliderId id, Vec3 w) {
  BodyLookup r = find_body(*state_, id);
  if (!r.body) return r.status;
  if (!finite(w)) return Status::fail(describe(*r.c) + ": angular velocity is not finite");
  if (!r.c->simulated()) return kinematic_refusal(*r.c);
  const AxisLock& lock = r.c->body.freeze_rotation;
  // Bullet's angular factor scales torques and impulses but not a velocity set directly, so locked
  // axes are cleared by hand. With x and z locked, (1, 2, 3) becomes (0, 2, 0).
  r.body->setAngularVelocity(btVector3(lock.x ? 0 : w.x, lock.y ? 0 : w.y, lock.z ? 0 : w.z));
  r.body->activate(true);
  return {};
}

Vec3 Space::angular_velocity(ColliderId id) const {
  const Collider* c = state_->find(id);
  if (!c) return {};
  if (const btRigidBody* b = btRigidBody::upcast(c->object.get())) return to_nw(b->getAngularVelocity());
  return {};
}

Status Space::set_kinematic(ColliderId id, bool kinematic) {
  State& s = *state_;
  BodyLookup r = find_body(s, id);
  if (!r.body) return r.status;
  // An unchanged setting returns here, which spares the body the trip out of the world and back.
  if (r.c->body.kinematic == kinematic) return {};
  // Bullet sorts bodies into moving and still when they join the world, so
  // the body goes out and back in; its touches carry on without a report.
  bool was_in = r.c->in_world;
  if (was_in) s.withdraw(*r.c);
  r.c->body.kinematic = kinematic;
  s.configure_body(*r.c);
  btTransform t = r.body->getWorldTransform();
  // Bullet derives a kinematic body's velocity from the gap between its interpolation transform
  // and its current one. Making them equal keeps an old gap from turning into a sudden push.
  r.body->setInterpolationWorldTransform(t);
  if (was_in) s.insert(*r.c);
  return {};
}

Status Space::set_use_gravity(ColliderId id, bool use_gravity) {
  State& s = *state_;
  BodyLookup r = find_body(s, id);
  if (!r.body) return r.status;
  r.c->body.use_gravity = use_gravity;
  s.apply_gravity(*r.c);
  // A body asleep in mid-air would otherwise hang there after gravity is switched on.
  r.body->activate(true);
  return {};
}

Status Space::set_freeze_rotation(ColliderId id, AxisLock axes) {
  BodyLookup r = find_body(*state_, id);
  if (!r.body) return r.status;
  r.c->body.freeze_rotation = axes;
  // The factor only blocks turning that is still to come. Spin the body already has on a newly
  // locked axis would carry on, so it is removed separately below.
  r.body->setAngularFactor(btVector3(axes.x ? 0 : 1, axes.y ? 0 : 1, axes.z ? 0 : 1));
  btVector3 w = r.body->getAngularVelocity();
  r.body->setAngularVelocity(btVector3(axes.x ? 0 : w.x(), axes.y ? 0 : w.y(), axes.z ? 0 : w.z()));
  return {};
}

Status Space::set_mass(ColliderId id, float mass) {
  BodyLookup r = find_body(*state_, id);
  if (!r.body) return r.status;
  // Zero is refused as well, because Bullet takes a mass of zero to mean a body that never moves.
  if (!(std::isfinite(mass) && mass > 0.0f)) return Status::fail(describe(*r.c) + ": mass must be positive");
  r.c->body.mass = mass;
  // For a body that is not simulated, only the stored mass changes and Bullet's mass properties
  // stay as they are. Otherwise inertia is worked out again, since it depends on both mass and
  // shape.
  if (r.c->simulated()) {
    btVector3 inertia(0, 0, 0);
    r.c->shape->calculateLocalInertia(mass, inertia);
    r.body->setMassProps(mass, inertia);
    r.body->updateInertiaTensor();
  }
  return {};
}

Status Space::set_drag(ColliderId id, float drag) {
  BodyLookup r = find_body(*state_, id);
  if (!r.body) return r.status;
  if (!usable(drag)) return Status::fail(describe(*r.c) + ": drag must not be negative");
  r.c->body.drag = drag;
  // The stored value is per second. By the rule given for BodyDesc, a drag of 5 over a step of
  // 0.02 leaves 1 / 1.1 of the velocity, about 91 percent.
  state_->apply_damping(*r.c);
  return {};
}

Status Space::set_angular_drag(ColliderId id, float drag) {
  BodyLookup r = find_body(*state_, id);
  if (!r.body) return r.status;
  if (!usable(drag)) return Status::fail(describe(*r.c) + ": angular drag must not be negative");
  r.c->body.angular_drag = drag;
  state_->apply_damping(*r.c);
  return {};
}

Status Space::add_force(ColliderId id, Vec3 force) {
  BodyLookup r = find_body(*state_, id);
  if (!r.body) return r.status;
  if (!finite(force)) return Status::fail(describe(*r.c) + ": force is not finite");
  if (!r.c->simulated()) return kinematic_refusal(*r.c);
  // Acts through the centre of mass, so it adds no spin. Forces from several calls before a step
  // add up.
  r.body->applyCentralForce(to_bt(force));
  r.body->activate(true);
  return {};
}

Status Space::add_impulse(ColliderId id, Vec3 impulse) {
  BodyLookup r = find_body(*state_, id);
  if (!r.body) return r.status;
  if (!finite(impulse)) return Status::fail(describe(*r.c) + ": impulse is not finite");
  if (!r.c->simulated()) return kinematic_refusal(*r.c);
  // Changes velocity by impulse divided by mass: an impulse of 6 on a mass of 2 adds 3.
  r.body->applyCentralImpulse(to_bt(impulse));
  r.body->activate(true);
  return {};
}

std::optional<BodyDesc> Space::body(ColliderId id) const {
  const Collider* c = state_->find(id);
  if (!c || c->motion != Motion::Dynamic) return std::nullopt;
  BodyDesc d = c->body;
  const btRigidBody* b = btRigidBody::upcast(c->object.get());
  // The simulation changes velocities without writing them to the stored settings, so both are
  // read from Bullet to replace the stored ones.
  d.velocity = to_nw(b->getLinearVelocity());
  d.angular_velocity = to_nw(b->getAngularVelocity());
  return d;
}

}  // namespace nw::phys
