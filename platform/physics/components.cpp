/*
 * Mirrors colliders, rigid bodies and character controllers into a phys::Space and brings its
 * trigger and contact events back to the scripts on their objects. An enabled collider waits in
 * pending_ until flush gives it a user id, which by_user_ and user_of_ then tie to the component
 * in both directions. A fixed step pushes moved transforms into the space, steps it, writes
 * simulated poses back and only then runs callbacks. Ray queries and CharacterController::move
 * call sync_poses first, so they see what scripts moved since. inside_ holds the trigger pairs
 * already announced, so a collider switched off gets its exits at once and not again after the
 * step.
 */
#include "platform/physics/components.h"

#include <algorithm>
#include <map>
#include <set>

namespace nw {

// ---------------------------------------------------------------- the module

class PhysicsSystem : public System {
 public:
  int order() const override { return 10; }

  phys::Space space;

  // Colliders and controllers register here; the space learns of them at the next flush.
  void want(Collider& c) { pending_.insert(&c); }
  void unwant(Collider& c);
  void add_controller(CharacterController& c);
  void remove_controller(CharacterController& c);
  void set_collider_enabled(Collider& c, bool on);
  void set_controller_enabled(CharacterController& c, bool on);
  void flush();
  void sync_poses();
  Component* lookup(phys::UserId u) const {
    auto it = by_user_.find(u);
    return it == by_user_.end() ? nullptr : it->second;
  }
  Collider* collider_of(phys::UserId u) const { return dynamic_cast<Collider*>(lookup(u)); }
  // The collider-like component to hand to scripts for a user id (controllers have no Collider).
  Collider* as_collider(phys::UserId u) const;

  void fixed_step(World& w, float dt) override;
  void scene_settings(World& w, const nlohmann::json& s) override;
  void scene_unloading(World& w) override;

  // Synthesised exits for a collider leaving every trigger it is in (switched off, hidden, destroyed).
  void leave_all(World& w, phys::UserId u);

 private:
  phys::Pose pose_of(const Component& c, Vec3 center) const;
  void deliver_trigger(World& w, phys::TriggerPhase phase, phys::UserId trig, phys::UserId other);
  void deliver_contact(World& w, const phys::ContactEvent& e);
  void add_now(Collider& c);

  std::set<Collider*> pending_;
  // Holds colliders and controllers alike. Ids come from next_user_, which starts at 1 and only
  // counts up, so an event that still names a removed collider finds nothing here instead of a
  // newer one.
  std::map<phys::UserId, Component*> by_user_;
  std::map<const Component*, phys::UserId> user_of_;
  std::set<std::pair<phys::UserId, phys::UserId>> inside_;  // (trigger, other) pairs reported entered
  std::vector<Collider*> kinematic_;  // colliders moved by their objects
  std::vector<Collider*> bodies_;     // rigid bodies, moved by the simulation
  // Transform::changes() as of the last full mirror pass. The all-ones value matches no count
  // reached in practice, so setting it forces the next sync_poses to go through kinematic_.
  uint64_t synced_changes_ = ~0ull;

 public:
  World* world_ = nullptr;

 private:
  phys::UserId next_user_ = 1;
  friend class CharacterController;
  friend class Rigidbody;
  friend class Collider;
};

PhysicsSystem& physics_system(World& w) {
  if (auto* s = w.system<PhysicsSystem>()) return *s;
  auto& s = w.add_system<PhysicsSystem>();
  s.world_ = &w;
  return s;
}

// Only moves of scenery colliders and of what carries them need the mirror
// pass; the controller and the bodies are kept in step on their own.
static void watch_chain(Collider& c) {
  for (Transform* t = &c.transform(); t; t = t->parent()) t->watch();
}

// The centre is left out because shape() already carries it in object space; adding it here would
// shift the collider twice.
phys::Pose PhysicsSystem::pose_of(const Component& c, Vec3) const {
  const Transform& t = c.transform();
  return {t.position(), t.rotation(), t.lossy_scale()};
}

// Reads the component's fields as they are now, so a mass or centre set between on_enable and the
// next flush still counts. An enabled rigid body on this object gives Dynamic; a disabled one
// here, or one on a parent, gives Kinematic. On failure the id stays invalid and the collider is
// not queued again until it is next enabled.
void PhysicsSystem::add_now(Collider& c) {
  if (c.id().valid() || !c.is_active_and_enabled()) return;
  phys::ColliderDesc d;
  d.user = next_user_++;
  d.shape = c.shape();
  d.pose = pose_of(c, c.center);
  d.trigger = c.is_trigger;
  // Layers are bits of a 32-bit query mask, so the range is 0 to 31: layer 40 becomes 31 and -1
  // becomes 0.
  d.layer = std::clamp(c.game_object().layer(), 0, 31);
  Rigidbody* rb = c.game_object().get_component<Rigidbody>().get();
  if (rb && rb->enabled()) {
    d.motion = phys::Motion::Dynamic;
    d.body.mass = rb->mass;
    d.body.drag = rb->drag;
    d.body.angular_drag = rb->angular_drag;
    d.body.use_gravity = rb->use_gravity;
    d.body.kinematic = rb->is_kinematic;
    d.body.freeze_rotation = rb->freeze_rotation ? phys::AxisLock::all()
                                                 : phys::AxisLock{rb->freeze_rotation_x, rb->freeze_rotation_y, rb->freeze_rotation_z};
    if (rb->has_pending_velocity) d.body.velocity = rb->pending_velocity;
  } else {
    // Scenery is static even when scripts or clips move it (doors); only what
    // belongs to a body moves as kinematic, so trigger volumes do not report walls.
    d.motion = c.attached_rigidbody() ? phys::Motion::Kinematic : phys::Motion::Static;
  }
  auto r = space.add_collider(d);
  if (!r) {
    c.world().log().warning("physics: " + c.game_object().path() + ": " + r.error());
    return;
  }
  c.set_id(*r);
  c.synced_version = c.transform().world_version();
  by_user_[d.user] = &c;
  user_of_[&c] = d.user;
  c.synced_layer = d.layer;
  c.follows_object = d.motion != phys::Motion::Dynamic;
  if (c.follows_object) watch_chain(c);
  (c.follows_object ? kinematic_ : bodies_).push_back(&c);
  synced_changes_ = ~0ull;
}

// leave_all must run before the maps are cleared, because deliver_trigger finds both components
// through by_user_. A collider still waiting in pending_ has no user id, so taking it off the
// queue is enough.
void PhysicsSystem::unwant(Collider& c) {
  pending_.erase(&c);
  auto it = user_of_.find(&c);
  if (it == user_of_.end()) return;
  leave_all(c.world(), it->second);
  space.remove(c.id());
  c.set_id({});
  by_user_.erase(it->second);
  user_of_.erase(it);
  kinematic_.erase(std::remove(kinematic_.begin(), kinematic_.end(), &c), kinematic_.end());
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &c), bodies_.end());
}

// Unlike other colliders, a controller enters the space at once and is put in neither kinematic_
// nor bodies_: sync_poses leaves it alone, and move() reconciles its pose itself.
void PhysicsSystem::add_controller(CharacterController& c) {
  if (c.id().valid()) return;
  phys::ControllerDesc d;
  d.user = next_user_++;
  d.position = c.transform().position();
  d.rotation = c.transform().rotation();
  d.height = c.height;
  d.radius = c.radius;
  d.center = c.center;
  d.step_offset = c.step_offset;
  d.slope_limit = c.slope_limit;
  d.skin_width = c.skin_width;
  d.layer = std::clamp(c.game_object().layer(), 0, 31);
  auto r = space.add_controller(d);
  if (!r) {
    c.world().log().warning("physics: " + c.game_object().path() + ": " + r.error());
    return;
  }
  c.set_id(*r);
  c.is_controller = true;
  c.synced_layer = d.layer;
  by_user_[d.user] = &c;
  user_of_[&c] = d.user;
}

void PhysicsSystem::remove_controller(CharacterController& c) {
  auto it = user_of_.find(&c);
  if (it == user_of_.end()) return;
  leave_all(c.world(), it->second);
  space.remove(c.id());
  c.set_id({});
  by_user_.erase(it->second);
  user_of_.erase(it);
}

void PhysicsSystem::flush() {
  if (pending_.empty()) return;
  auto list = std::move(pending_);
  pending_.clear();
  for (Collider* c : list) add_now(*c);
}

// Pushes script-made moves into the space before anything reads it. A pose is sent only when the
// transform's world version differs from synced_version, so an object at rest costs one
// comparison.
void PhysicsSystem::sync_poses() {
  flush();
  // Bodies a script moved (the ghost's teleports) follow at once; there are few.
  for (Collider* c : bodies_) {
    uint64_t v = c->transform().world_version();
    if (v != c->synced_version) {
      c->synced_version = v;
      space.set_pose(c->id(), pose_of(*c, c->center));
    }
  }
  // Ray casts and moves call this many times a frame; most times no scenery moved.
  if (Transform::changes() == synced_changes_) return;
  synced_changes_ = Transform::changes();
  for (Collider* c : kinematic_) {
    int layer = std::clamp(c->game_object().layer(), 0, 31);
    if (c->synced_layer != layer) {
      space.set_layer(c->id(), layer);
      c->synced_layer = layer;
    }
    uint64_t v = c->transform().world_version();
    if (v == c->synced_version) continue;
    c->synced_version = v;
    space.set_pose(c->id(), pose_of(*c, c->center));
  }
}

Collider* PhysicsSystem::as_collider(phys::UserId u) const { return collider_of(u); }

// The pairs are gathered first because erasing while walking inside_ would invalidate the
// iterator. Each is erased before its exit goes out; when the space later reports the same exit,
// fixed_step finds nothing to erase and skips it.
void PhysicsSystem::leave_all(World& w, phys::UserId u) {
  std::vector<std::pair<phys::UserId, phys::UserId>> gone;
  for (auto& p : inside_)
    if (p.first == u || p.second == u) gone.push_back(p);
  for (auto& p : gone) {
    inside_.erase(p);
    deliver_trigger(w, phys::TriggerPhase::Exit, p.first, p.second);
  }
}

static void send_trigger(World& w, GameObject& to, Collider* other_collider, GameObject* other_obj, bool enter) {
  if (!other_collider) return;
  w.for_each_behaviour(to, [&](Behaviour& b) {
    if (enter) b.on_trigger_enter(*other_collider);
    else b.on_trigger_exit(*other_collider);
  });
  (void)other_obj;
}

// The cast is unchecked and relies on by_user_ being filled only by add_now and add_controller,
// which both register a Collider or a class derived from it.
static Collider* stand_in(Component* c) { return static_cast<Collider*>(c); }

// Trigger volumes report what moves: the character controller and whatever
// belongs to a rigid body. Two colliders of one body never report each other.
static Rigidbody* body_of(Component* c) {
  if (auto* col = dynamic_cast<Collider*>(c)) return col->attached_rigidbody().get();
  return nullptr;
}
// With two scenery colliders both bodies are null and neither is a controller, so a door's trigger
// touching a wall stays silent. Testing ra first keeps two null bodies from counting as the same
// body.
static bool reports(Component* a, Component* b) {
  Rigidbody* ra = body_of(a);
  Rigidbody* rb = body_of(b);
  if (ra && ra == rb) return false;
  return ra || rb || dynamic_cast<CharacterController*>(a) || dynamic_cast<CharacterController*>(b);
}

void PhysicsSystem::deliver_trigger(World& w, phys::TriggerPhase phase, phys::UserId trig, phys::UserId other) {
  Component* tc = lookup(trig);
  Component* oc = lookup(other);
  if (!tc || !oc || !reports(tc, oc)) return;
  bool enter = phase == phys::TriggerPhase::Enter;
  Collider* tcol = stand_in(tc);
  Collider* ocol = stand_in(oc);
  // Taken before any script runs: the first send may destroy either component, and the second one
  // needs both alive.
  Life tl = tc->life(), ol = oc->life();
  // The trigger's object hears of the other collider, and the other's of the trigger.
  if (ocol) send_trigger(w, tc->game_object(), ocol, &oc->game_object(), enter);
  if (*tl && *ol && tcol && &oc->game_object() != &tc->game_object()) send_trigger(w, oc->game_object(), tcol, &tc->game_object(), enter);
}

// Side a is told the normal as the event carries it and side b its negative, so it has the same
// sense for each listener: if a gets (0, 1, 0), b gets (0, -1, 0).
void PhysicsSystem::deliver_contact(World& w, const phys::ContactEvent& e) {
  Component* a = lookup(e.a);
  Component* b = lookup(e.b);
  if (!a || !b) return;
  auto send = [&](Component* to, Component* other, Vec3 normal) {
    Collision c;
    c.game_object = other->game_object();
    c.collider = stand_in(other);
    c.point = e.point;
    c.normal = normal;
    w.for_each_behaviour(to->game_object(), [&](Behaviour& beh) {
      switch (e.phase) {
        case phys::ContactPhase::Begin: beh.on_collision_enter(c); break;
        case phys::ContactPhase::Stay: beh.on_collision_stay(c); break;
        case phys::ContactPhase::End: beh.on_collision_exit(c); break;
      }
    });
  };
  Life al = a->life(), bl = b->life();
  send(a, b, e.normal);
  if (*al && *bl) send(b, a, -e.normal);
}

void PhysicsSystem::fixed_step(World& w, float dt) {
  world_ = &w;
  sync_poses();
  space.step(dt);
  // Bodies the simulation moved write back to their objects.
  for (Collider* c : bodies_) {
    if (auto p = space.pose(c->id())) {
      c->transform().set_position(p->position);
      c->transform().set_rotation(p->rotation);
      // Read after both setters, since either may raise the version; an earlier value would make
      // the next sync_poses treat this write-back as a script's teleport.
      c->synced_version = c->transform().world_version();
    }
  }
  auto triggers = space.trigger_events();
  for (auto& e : triggers) {
    auto key = std::make_pair(e.trigger, e.other);
    if (e.phase == phys::TriggerPhase::Enter) {
      if (!inside_.insert(key).second) continue;
    } else if (!inside_.erase(key)) {
      continue;  // already delivered when the collider was switched off
    }
    deliver_trigger(w, e.phase, e.trigger, e.other);
  }
  auto contacts = space.contact_events();
  for (auto& e : contacts) deliver_contact(w, e);
}

void PhysicsSystem::scene_settings(World&, const nlohmann::json& s) {
  if (s.contains("gravity") && s["gravity"].is_array() && s["gravity"].size() == 3)
    space.set_gravity({s["gravity"][0], s["gravity"][1], s["gravity"][2]});
  if (s.contains("queries_hit_triggers") && s["queries_hit_triggers"].is_boolean())
    space.set_queries_hit_triggers(s["queries_hit_triggers"].get<bool>());
}

// Drops the pairs without delivering exits: once this has run, leave_all finds nothing for
// colliders torn down afterwards and calls no scripts.
void PhysicsSystem::scene_unloading(World&) { inside_.clear(); }

// ---------------------------------------------------------------- colliders

void Collider::describe(Describe& d) {
  d.field("is_trigger", is_trigger).field("center", center).field("navigation_static", navigation_static);
}

// The walk starts at the collider's own object and the nearest body wins, enabled or not, so a
// body nested under another keeps its own colliders.
Ref<Rigidbody> Collider::attached_rigidbody() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto r = t->game_object().get_component<Rigidbody>()) return r;
  return Ref<Rigidbody>(nullptr, "attachedRigidbody");
}

void Collider::set_trigger(bool t) {
  is_trigger = t;
  if (id_.valid()) physics_system(world()).space.set_trigger(id_, t);
}

void Collider::awake() {}
// A valid id means the collider was only switched off by on_disable, which keeps it in the space,
// so it is switched on again instead of being built anew.
void Collider::on_enable() {
  auto& ps = physics_system(world());
  if (id_.valid()) ps.space.set_enabled(id_, true);
  else ps.want(*this);
}
void Collider::on_disable() {
  auto& ps = physics_system(world());
  ps.pending_.erase(this);
  if (!id_.valid()) return;
  auto it = ps.user_of_.find(this);
  if (it != ps.user_of_.end()) ps.leave_all(world(), it->second);
  ps.space.set_enabled(id_, false);
}
void Collider::on_destroy() {
  if (auto* ps = world().system<PhysicsSystem>()) ps->unwant(*this);
}

void BoxCollider::describe(Describe& d) {
  Collider::describe(d);
  d.field("size", size);
}
// BoxShape takes half the size along each axis: size (2, 1, 4) is passed as (1, 0.5, 2).
phys::Shape BoxCollider::shape() const { return phys::BoxShape{size * 0.5f, center}; }

void SphereCollider::describe(Describe& d) {
  Collider::describe(d);
  d.field("radius", radius);
}
phys::Shape SphereCollider::shape() const { return phys::SphereShape{radius, center}; }

void CapsuleCollider::describe(Describe& d) {
  Collider::describe(d);
  d.field("radius", radius).field("height", height);
}
phys::Shape CapsuleCollider::shape() const { return phys::CapsuleShape{radius, height, center}; }

// Without a Terrain on the same object the result is a one-unit box. Otherwise the height grid is
// square, with at least two samples a side because one cell needs four corners; a setting of 0 or
// 1 becomes 2.
phys::Shape TerrainCollider::shape() const {
  auto t = game_object().get_component<Terrain>();
  if (!t) return phys::BoxShape{{0.5f, 0.5f, 0.5f}, center};
  phys::TerrainShape s;
  s.samples_x = s.samples_z = std::max(2, t->samples);
  s.heights = t->heights();
  s.size_x = t->size_x;
  s.size_z = t->size_z;
  s.origin = {0, 0, 0};
  return s;
}

// ---------------------------------------------------------------- rigid bodies

void Rigidbody::describe(Describe& d) {
  d.field("mass", mass).field("drag", drag).field("angular_drag", angular_drag).field("use_gravity", use_gravity);
  d.field("is_kinematic", is_kinematic).field("freeze_rotation", freeze_rotation);
  d.field("freeze_rotation_x", freeze_rotation_x).field("freeze_rotation_y", freeze_rotation_y).field("freeze_rotation_z", freeze_rotation_z);
}

// Flushes first, so a collider still in the queue gets its id here. With no collider on this very
// object the id is invalid, and the callers fall back to their stored fields or do nothing.
static phys::ColliderId body_id(const Rigidbody& r) {
  auto c = r.game_object().get_component<Collider>();
  if (!c) return {};
  physics_system(r.world()).flush();
  return c->id();
}

Vec3 Rigidbody::velocity() const {
  auto id = body_id(*this);
  return id.valid() ? physics_system(world()).space.velocity(id) : pending_velocity;
}
void Rigidbody::set_velocity(Vec3 v) {
  auto id = body_id(*this);
  // Kept even when the space takes the velocity directly, because velocity() returns it while
  // there is no valid id and add_now applies it when the collider is added.
  pending_velocity = v;
  has_pending_velocity = true;
  if (id.valid()) physics_system(world()).space.set_velocity(id, v);
}
Vec3 Rigidbody::angular_velocity() const {
  auto id = body_id(*this);
  return id.valid() ? physics_system(world()).space.angular_velocity(id) : Vec3{};
}
void Rigidbody::set_angular_velocity(Vec3 v) {
  if (auto id = body_id(*this); id.valid()) physics_system(world()).space.set_angular_velocity(id, v);
}
void Rigidbody::set_kinematic(bool k) {
  is_kinematic = k;
  if (auto id = body_id(*this); id.valid()) physics_system(world()).space.set_kinematic(id, k);
}
void Rigidbody::set_use_gravity(bool g) {
  use_gravity = g;
  if (auto id = body_id(*this); id.valid()) physics_system(world()).space.set_use_gravity(id, g);
}
void Rigidbody::set_freeze_rotation(bool f) {
  freeze_rotation = f;
  if (auto id = body_id(*this); id.valid())
    physics_system(world()).space.set_freeze_rotation(id, f ? phys::AxisLock::all() : phys::AxisLock{});
}
void Rigidbody::add_force(Vec3 f) {
  if (auto id = body_id(*this); id.valid()) physics_system(world()).space.add_force(id, f);
}
// Only the transform changes here; the next sync_poses sees the new version and places the body,
// at the latest at the start of the next fixed step.
void Rigidbody::move_position(Vec3 p) { transform().set_position(p); }
void Rigidbody::on_enable() {}
void Rigidbody::on_disable() {}

// ---------------------------------------------------------------- character controller

void CharacterController::describe(Describe& d) {
  d.field("height", height).field("radius", radius).field("center", center).field("step_offset", step_offset);
  d.field("slope_limit", slope_limit).field("skin_width", skin_width);
}

// A controller switched on again is placed from its transform, because sync_poses did not follow
// it while it was off. The scale passed is one, so the object's own scale does not reach the
// space.
void CharacterController::on_enable() {
  auto& ps = physics_system(world());
  if (id().valid()) {
    ps.space.set_enabled(id(), true);
    ps.space.set_pose(id(), {transform().position(), transform().rotation(), Vec3::one()});
  } else {
    ps.add_controller(*this);
  }
}
void CharacterController::on_disable() {
  auto* ps = world().system<PhysicsSystem>();
  if (!ps || !id().valid()) return;
  auto it = ps->user_of_.find(this);
  if (it != ps->user_of_.end()) ps->leave_all(world(), it->second);
  ps->space.set_enabled(id(), false);
}
void CharacterController::on_destroy() {
  if (auto* ps = world().system<PhysicsSystem>()) ps->remove_controller(*this);
}

// Starts from the transform if it is more than about 0.00001 units from the space's pose (1e-10 is
// the squared distance), then writes the resolved position back. velocity_ is the distance
// actually covered over the frame time: 0.04 units in 0.02 s gives 2 units per second, however
// much was asked for. A controller that is off or was not added returns empty flags and keeps its
// stored flags, grounding and velocity.
phys::CollisionFlags CharacterController::move(Vec3 displacement) {
  auto& ps = physics_system(world());
  ps.sync_poses();
  if (!id().valid() || !is_active_and_enabled()) return {};
  // A script may have placed the player (a spawn point): start from there.
  auto p = ps.space.pose(id());
  Vec3 here = transform().position();
  if (p && (p->position - here).sqr_length() > 1e-10f) ps.space.set_pose(id(), {here, transform().rotation(), Vec3::one()});
  float dt = world().time().delta();
  flags_ = ps.space.move(id(), displacement, dt > 0 ? dt : 1e-6f);
  grounded_ = ps.space.is_grounded(id());
  if (auto np = ps.space.pose(id())) {
    Vec3 moved = np->position - here;
    velocity_ = dt > 0 ? moved / dt : Vec3{};
    transform().set_position(np->position);
  }
  return flags_;
}

// ---------------------------------------------------------------- queries

namespace physics {

// A hit whose component is no longer registered or already destroyed yields nothing, so a script
// is not handed a collider that is gone.
static std::optional<RaycastHit> to_hit(World& w, const phys::RayHit& h) {
  PhysicsSystem& ps = physics_system(w);
  Component* c = ps.lookup(h.user);
  if (!c || c->destroyed()) return std::nullopt;
  RaycastHit r;
  r.collider = stand_in(c);
  r.game_object = c->game_object();
  r.point = h.point;
  r.normal = h.normal;
  r.distance = h.distance;
  return r;
}

std::optional<RaycastHit> raycast(World& w, Vec3 origin, Vec3 direction, float max_distance, uint32_t mask,
                                  phys::QueryTriggers triggers) {
  PhysicsSystem& ps = physics_system(w);
  ps.sync_poses();
  auto h = ps.space.raycast(origin, direction, max_distance, mask, triggers);
  if (!h) return std::nullopt;
  return to_hit(w, *h);
}

std::vector<RaycastHit> raycast_all(World& w, Vec3 origin, Vec3 direction, float max_distance, uint32_t mask) {
  PhysicsSystem& ps = physics_system(w);
  ps.sync_poses();
  std::vector<RaycastHit> out;
  for (auto& h : ps.space.raycast_all(origin, direction, max_distance, mask))
    if (auto r = to_hit(w, h)) out.push_back(*r);
  return out;
}

std::optional<RaycastHit> linecast(World& w, Vec3 from, Vec3 to, uint32_t mask) {
  PhysicsSystem& ps = physics_system(w);
  ps.sync_poses();
  auto h = ps.space.linecast(from, to, mask);
  if (!h) return std::nullopt;
  return to_hit(w, *h);
}

Vec3 gravity(World& w) { return physics_system(w).space.gravity(); }
void set_gravity(World& w, Vec3 g) { physics_system(w).space.set_gravity(g); }
void set_queries_hit_triggers(World& w, bool hit) { physics_system(w).space.set_queries_hit_triggers(hit); }

}  // namespace physics

// Collider is left out because it is abstract: shape() is pure virtual there, so no instance can
// be made.
void register_physics_types(TypeRegistry& r) {
  r.add<BoxCollider>();
  r.add<SphereCollider>();
  r.add<CapsuleCollider>();
  r.add<TerrainCollider>();
  r.add<Rigidbody>();
  r.add<CharacterController>();
}

}  // namespace nw
