// The space's bookkeeping: building, placing, switching and removing colliders,
// and the step.
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/shape_build.h"
#include "platform/physics/space_state.h"

namespace nw::phys {
namespace {

Status stale() { return Status::fail("physics: the collider handle is stale (removed or never made)"); }

Status refuse(const Collider& c, const std::string& problem) { return Status::fail(describe(c) + ": " + problem); }

}  // namespace

// ---------------------------------------------------------------- State

Space::State::State() {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(to_bt(gravity));
  // Scenery does not move by itself; set_pose refreshes what it moves.
  world.setForceUpdateAllAabbs(false);
}

// Members are destroyed in reverse order, so the slots would go before the world and leave it
// holding pointers to freed objects. Everything is therefore taken out of the world while both
// still exist.
Space::State::~State() {
  for (auto& c : slots) {
    if (c && c->in_world) withdraw(*c);
  }
  tracker.clear();
  slots.clear();
}

Collider* Space::State::find(ColliderId id) {
  if (!id.valid() || id.index >= slots.size()) return nullptr;
  Collider* c = slots[id.index].get();
  // The slot may have been given to a newer collider, so the stored id has to match as a whole. A
  // handle from before the reuse carries an older generation and finds nothing.
  return c && c->id == id ? c : nullptr;
}

const Collider* Space::State::find(ColliderId id) const { return const_cast<State*>(this)->find(id); }

void Space::State::insert(Collider& c) {
  // Layer 5 becomes group 32. The shift is done unsigned because layer 31 lands on the sign bit.
  // The mask admits all groups, so this call does not decide which layers meet.
  int group = static_cast<int>(1u << c.layer);
  if (btRigidBody* b = body_of(c)) {
    world.addRigidBody(b, group, btBroadphaseProxy::AllFilter);
    apply_gravity(c);
  } else {
    world.addCollisionObject(c.object.get(), group, btBroadphaseProxy::AllFilter);
  }
  c.in_world = true;
}

// Takes the object out of the world but leaves the collider, its slot and its shape alone, so
// insert can put it back. The tracker is not told; callers for whom the collider really leaves
// call tracker.forget first.
void Space::State::withdraw(Collider& c) {
  world.removeCollisionObject(c.object.get());
  c.in_world = false;
}

// The offset is scaled in the object's own axes and then rotated with it. An unrotated object at
// (10, 0, 0) with scale 2 and offset (1, 0, 0) has its shape at (12, 0, 0). A controller ignores
// rotation and scale, so its capsule stays upright.
btTransform Space::State::transform_for(const Collider& c) const {
  if (c.is_controller()) return btTransform(btQuaternion::getIdentity(), to_bt(c.pose.position + c.offset));
  btQuaternion rotation = to_bt(c.pose.rotation);
  btVector3 offset = quatRotate(rotation, to_bt(scale(c.offset, c.pose.scale)));
  return btTransform(rotation, to_bt(c.pose.position) + offset);
}

void Space::State::apply_transform(Collider& c) {
  btTransform t = transform_for(c);
  if (btRigidBody* b = body_of(c)) {
    if (c.simulated()) {
      // This moves the interpolation pose along as well, so the jump is not taken for motion, and
      // the body keeps the velocity it had. It is then woken, since a sleeping body would stay
      // hanging at its new place.
      b->setCenterOfMassTransform(t);
      b->activate(true);
    } else {
      // The previous pose stays as Bullet's interpolation pose, from which it
      // works out the velocity this kinematic collider pushes bodies with.
      b->setWorldTransform(t);
    }
  } else {
    c.object->setWorldTransform(t);
  }
  // The world refreshes bounds by itself only for active objects, so a moved static collider would
  // otherwise still be looked for at its old place.
  if (c.in_world) world.updateSingleAabb(c.object.get());
}

void Space::State::apply_gravity(Collider& c) {
  btRigidBody* b = body_of(c);
  if (!b || !c.simulated()) return;
  b->setGravity(c.body.use_gravity ? to_bt(gravity) : btVector3(0, 0, 0));
}

void Space::State::apply_damping(Collider& c) {
  btRigidBody* b = body_of(c);
  if (!b) return;
  // Bullet scales velocity by (1 - d)^dt per step; we want 1 / (1 + drag × dt).
  auto bullet_damping = [this](float drag) {
    if (drag <= 0.0f) return 0.0;
    // With drag 1 and a step of 0.02 the wanted factor is 1 / 1.02, about 0.980. Raised to 1 /
    // 0.02 = 50 that is about 0.372, so d is about 0.628, and Bullet's (1 - d)^0.02 gives 0.980
    // again. The result holds for one step length only, which is why step() recomputes it when dt
    // changes.
    return 1.0 - std::pow(1.0 / (1.0 + double(drag) * damping_dt), 1.0 / damping_dt);
  };
  b->setDamping(btScalar(bullet_damping(c.body.drag)), btScalar(bullet_damping(c.body.angular_drag)));
}

// Needs a collider with a rigid body and a finished shape, as inertia and sweep sizes are read
// from it. It can be run again after a change of scale or trigger state and leaves a simulated
// body's velocity alone.
void Space::State::configure_body(Collider& c) {
  btRigidBody* b = body_of(c);
  b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // gravity is ours to set, body by body
  if (!c.simulated()) {
    b->setMassProps(0, btVector3(0, 0, 0));
    // Zero mass makes Bullet call it static; a kinematic body must stay on the
    // list of moving bodies to get its velocity from its poses.
    int flags = b->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->forceActivationState(DISABLE_DEACTIVATION);
    b->setCcdMotionThreshold(0);
    return;
  }
  btVector3 inertia(0, 0, 0);
  // Inertia follows from the scaled shape, so a rescale has to come through here again or the body
  // would turn as if it had its old size.
  c.shape->calculateLocalInertia(c.body.mass, inertia);
  b->setMassProps(c.body.mass, inertia);
  b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  b->updateInertiaTensor();
  const AxisLock& lock = c.body.freeze_rotation;
  // A factor of 0 keeps torques and contact impulses from adding spin about that axis.
  b->setAngularFactor(btVector3(lock.x ? 0 : 1, lock.y ? 0 : 1, lock.z ? 0 : 1));
  // Plain setActivationState does not leave DISABLE_DEACTIVATION, so a body that was kinematic
  // before has to be forced back to the state in which it may fall asleep.
  b->forceActivationState(ACTIVE_TAG);
  b->setDeactivationTime(0);
  apply_damping(c);
  apply_gravity(c);
  // Fast small bodies (a thrown head, a falling box) must not pass through the
  // thin terrain in one step.
  btVector3 lo, hi;
  c.shape->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 size = hi - lo;
  btScalar smallest = std::min(size.x(), std::min(size.y(), size.z()));
  // A 1 × 0.2 × 1 box is swept once it moves more than 0.1 in a step, using a sphere of radius
  // 0.08 that fits inside it. A threshold of 0 turns the sweep off for triggers.
  b->setCcdMotionThreshold(c.trigger ? 0 : smallest * btScalar(0.5));
  b->setCcdSweptSphereRadius(smallest * btScalar(0.4));
}

// ---------------------------------------------------------------- Space

Space::Space() : state_(std::make_unique<State>()) {}
// Destructor and moves are defined here because State is a complete type at this point. A
// moved-from Space has no state, so it may only be destroyed or assigned to.
Space::~Space() = default;
Space::Space(Space&&) noexcept = default;
Space& Space::operator=(Space&&) noexcept = default;

void Space::set_gravity(Vec3 g) {
  if (!finite(g)) return;
  State& s = *state_;
  s.gravity = g;
  s.world.setGravity(to_bt(g));
  // Bodies ignore the world's gravity by flag, so each gets the new value itself. Waking them
  // matters: a body asleep on the floor would not notice that gravity had turned.
  for (auto& c : s.slots) {
    if (c && c->simulated()) {
      s.apply_gravity(*c);
      if (s.body_of(*c)) s.body_of(*c)->activate(true);
    }
  }
}

Vec3 Space::gravity() const { return state_->gravity; }
void Space::set_queries_hit_triggers(bool hit) { state_->queries_hit_triggers = hit; }
bool Space::queries_hit_triggers() const { return state_->queries_hit_triggers; }

namespace {

// Freed slots are used first, and the generation goes up each time a slot is filled. The first
// collider gets index 1, generation 1; if it is removed, the next one gets index 1, generation 2.
// Slots hold pointers, so growing the vector does not move the colliders themselves.
ColliderId take_slot(Space::State& s, std::unique_ptr<Collider> c) {
  std::uint32_t index;
  if (!s.free_slots.empty()) {
    index = s.free_slots.back();
    s.free_slots.pop_back();
  } else {
    if (s.slots.empty()) {
      s.slots.emplace_back();  // index 0 stays empty
      s.generations.push_back(0);
    }
    index = static_cast<std::uint32_t>(s.slots.size());
    s.slots.emplace_back();
    s.generations.push_back(0);
  }
  c->id = ColliderId{index, ++s.generations[index]};
  s.slots[index] = std::move(c);
  ++s.live;
  return s.slots[index]->id;
}

}  // namespace

Result<ColliderId> Space::add_collider(const ColliderDesc& desc) {
  if (std::string problem = check_collider(desc); !problem.empty()) return Status::fail(problem);
  State& s = *state_;
  auto c = std::make_unique<Collider>();
  c->user = desc.user;
  c->kind = kind_of(desc.shape);
  c->motion = desc.motion;
  c->trigger = desc.trigger;
  c->enabled = desc.enabled;
  c->layer = desc.layer;
  // The adjusted scale is what gets stored, because set_pose compares against it to decide whether
  // the shape must be rebuilt.
  c->pose = Pose{desc.pose.position, desc.pose.rotation, safe_scale(desc.pose.scale)};
  c->source = desc.shape;
  c->body = desc.body;
  c->surface = desc.surface;
  build_shape(*c, c->pose.scale);

  btTransform t = s.transform_for(*c);
  // Static colliders are plain collision objects, so body_of gives null for them and the gravity
  // and damping calls pass them by.
  if (c->motion == Motion::Static) {
    c->object = std::make_unique<btCollisionObject>();
    c->object->setCollisionShape(c->shape.get());
    c->object->setWorldTransform(t);
    c->object->setActivationState(ISLAND_SLEEPING);
  } else {
    if (c->motion == Motion::Kinematic) c->body.kinematic = true;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c->shape.get());
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(t);
    // Without this the interpolation pose would stay at the origin, and a kinematic collider
    // placed far away would seem to have rushed there in its first step.
    body->setInterpolationWorldTransform(t);
    c->object = std::move(body);
    if (c->motion == Motion::Dynamic) c->body.kinematic = desc.body.kinematic;
    s.configure_body(*c);
    if (c->simulated()) {
      s.body_of(*c)->setLinearVelocity(to_bt(desc.body.velocity));
      s.body_of(*c)->setAngularVelocity(to_bt(desc.body.angular_velocity));
    }
  }
  btCollisionObject* o = c->object.get();
  // Overlaps are still found but no longer push anything. configure_body touches only the static
  // and kinematic flags, so a later call leaves this one in place.
  if (c->trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  o->setFriction(desc.surface.friction);
  o->setRestitution(desc.surface.restitution);
  // The pointer stays good after the move below, since only the unique_ptr moves and not the
  // collider it owns.
  o->setUserPointer(c.get());

  ColliderId id = take_slot(s, std::move(c));
  Collider& placed = *s.find(id);
  if (placed.enabled) s.insert(placed);
  return id;
}

Result<ColliderId> Space::add_controller(const ControllerDesc& desc) {
  if (std::string problem = check_controller(desc); !problem.empty()) return Status::fail(problem);
  State& s = *state_;
  auto c = std::make_unique<Collider>();
  c->user = desc.user;
  c->kind = ColliderKind::Controller;
  c->motion = Motion::Kinematic;
  c->enabled = desc.enabled;
  c->layer = desc.layer;
  c->pose = Pose{desc.position, desc.rotation, Vec3::one()};
  ControllerState cs;
  cs.height = desc.height;
  cs.radius = desc.radius;
  cs.center = desc.center;
  cs.step_offset = desc.step_offset;
  cs.slope_limit = desc.slope_limit;
  cs.skin_width = desc.skin_width;
  // The y of a unit ground normal is the cosine of its slope: a limit of 45 degrees gives about
  // 0.707. Limits above 90 count as 90, which gives 0, where 120 would give -0.5.
  cs.min_ground_normal_y = std::cos(std::min(desc.slope_limit, 90.0f) * kDeg2Rad);
  c->controller = cs;
  build_controller_shape(*c);

  // A plain kinematic object, not a rigid body: the solver does not move it, and body_of returns
  // null for it.
  c->object = std::make_unique<btCollisionObject>();
  c->object->setCollisionShape(c->shape.get());
  c->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  c->object->forceActivationState(DISABLE_DEACTIVATION);
  c->object->setWorldTransform(s.transform_for(*c));
  c->object->setUserPointer(c.get());

  ColliderId id = take_slot(s, std::move(c));
  Collider& placed = *s.find(id);
  if (placed.enabled) s.insert(placed);
  return id;
}

// The tracker and the world let go of the collider before it is freed. A second call with the same
// id finds nothing, so an index cannot enter the free list twice.
bool Space::remove(ColliderId id) {
  State& s = *state_;
  Collider* c = s.find(id);
  if (!c) return false;
  s.tracker.forget(*c);
  if (c->in_world) s.withdraw(*c);
  s.slots[id.index].reset();
  s.free_slots.push_back(id.index);
  --s.live;
  return true;
}

bool Space::alive(ColliderId id) const { return state_->find(id) != nullptr; }
std::size_t Space::collider_count() const { return state_->live; }

// A stale handle gives 0, which looks the same as a collider whose user is 0; alive() tells them
// apart.
UserId Space::user(ColliderId id) const {
  const Collider* c = state_->find(id);
  return c ? c->user : 0;
}

Status Space::set_enabled(ColliderId id, bool enabled) {
  State& s = *state_;
  Collider* c = s.find(id);
  if (!c) return stale();
  // Returning early also keeps a collider from being inserted into the world twice.
  if (c->enabled == enabled) return {};
  c->enabled = enabled;
  if (!enabled) {
    s.tracker.forget(*c);
    if (c->in_world) s.withdraw(*c);
  } else {
    s.insert(*c);
    s.apply_transform(*c);
    // A kinematic collider coming back is placed, not swept from where it
    // was switched off: no push from the distance it moved meanwhile.
    btRigidBody* b = s.body_of(*c);
    if (b && !c->simulated()) b->setInterpolationWorldTransform(b->getWorldTransform());
  }
  return {};
}

bool Space::enabled(ColliderId id) const {
  const Collider* c = state_->find(id);
  return c && c->enabled;
}

Status Space::set_pose(ColliderId id, const Pose& pose) {
  State& s = *state_;
  Collider* c = s.find(id);
  if (!c) return stale();
  if (std::string problem = check_pose(pose); !problem.empty()) return refuse(*c, problem);
  // Controllers keep a scale of one, so the scale in the pose is checked but not used.
  if (c->is_controller()) {
    c->pose.position = pose.position;
    c->pose.rotation = pose.rotation;
    s.apply_transform(*c);
    return {};
  }
  Vec3 scale = safe_scale(pose.scale);
  // Both sides have been through safe_scale, so an object held at scale zero does not rebuild its
  // shape on every call.
  if (!(scale == c->pose.scale)) {
    bool was_in = c->in_world;
    // Rebuilding may free the shape the object still points to, so the world must not hold the
    // object until setCollisionShape has run.
    if (was_in) s.withdraw(*c);
    build_shape(*c, scale);
    c->object->setCollisionShape(c->shape.get());
    if (c->motion != Motion::Static) s.configure_body(*c);
    if (was_in) s.insert(*c);
  }
  // The pose has to be stored first, since apply_transform works from c->pose.
  c->pose = Pose{pose.position, pose.rotation, scale};
  s.apply_transform(*c);
  return {};
}

std::optional<Pose> Space::pose(ColliderId id) const {
  const State& s = *state_;
  const Collider* c = s.find(id);
  if (!c) return std::nullopt;
  // Bullet moves simulated bodies, so their pose is worked back from its transform by undoing
  // transform_for: a shape at (12, 0, 0) with a scaled offset of (2, 0, 0) belongs to an object at
  // (10, 0, 0).
  if (c->simulated()) {
    const btTransform& t = c->object->getWorldTransform();
    btQuaternion rotation = t.getRotation();
    btVector3 offset = quatRotate(rotation, to_bt(scale(c->offset, c->pose.scale)));
    return Pose{to_nw(t.getOrigin() - offset), to_nw(rotation), c->pose.scale};
  }
  return c->pose;
}

Status Space::set_layer(ColliderId id, int layer) {
  Collider* c = state_->find(id);
  if (!c) return stale();
  if (layer < 0 || layer >= kLayerCount) return refuse(*c, "layer must be 0..31, got " + std::to_string(layer));
  c->layer = layer;
  // The broadphase handle exists only while the object is in the world; otherwise insert picks up
  // the new layer later.
  if (c->in_world) c->object->getBroadphaseHandle()->m_collisionFilterGroup = static_cast<int>(1u << layer);
  return {};
}

int Space::layer(ColliderId id) const {
  const Collider* c = state_->find(id);
  return c ? c->layer : -1;
}

Status Space::set_trigger(ColliderId id, bool trigger) {
  State& s = *state_;
  Collider* c = s.find(id);
  if (!c) return stale();
  if (c->is_controller()) return refuse(*c, "a character controller cannot be a trigger");
  if (c->trigger == trigger) return {};
  bool was_in = c->in_world;
  // Bullet keeps pairs it has already filtered; going out and back in makes it
  // look at this collider's pairs afresh.
  if (was_in) s.withdraw(*c);
  c->trigger = trigger;
  btCollisionObject* o = c->object.get();
  int flags = o->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
  // The sweep threshold depends on the trigger state, so a simulated body is configured again.
  if (c->simulated()) s.configure_body(*c);
  if (was_in) s.insert(*c);
  return {};
}

bool Space::is_trigger(ColliderId id) const {
  const Collider* c = state_->find(id);
  return c && c->trigger;
}

void Space::step(float dt) {
  // Written as a negated comparison so that NaN is turned away as well.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  State& s = *state_;
  s.tracker.begin_step();
  if (dt != s.damping_dt) {
    s.damping_dt = dt;
    for (auto& c : s.slots) {
      if (c && c->simulated()) s.apply_damping(*c);
    }
  }
  // Zero substeps makes Bullet advance once by exactly dt, with no time saved up or interpolated
  // between calls.
  s.world.stepSimulation(dt, 0, dt);
  s.tracker.scan(s.dispatcher);
}

const std::vector<TriggerEvent>& Space::trigger_events() const { return state_->tracker.trigger_events(); }
const std::vector<ContactEvent>& Space::contact_events() const { return state_->tracker.contact_events(); }

}  // namespace nw::phys
