/*
 * Drives the life of game objects and their components (wake, enable, start, update, disable,
 * destroy) and runs each frame in a fixed order, with routines, delayed calls and scene changes
 * slotted in. Callbacks may add or remove things at nearly any point, so the code walks copies or
 * a count fixed beforehand. Removal during a frame marks an entry dead or null, and a later pass
 * drops it. Destroy requests and scene loads are queued and carried out at the end of frame, once
 * the scripts' updates are over.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/scene_loader.h"

namespace nw {

// One started coroutine and the state that decides whether it may go on. Slots are held by
// unique_ptr, so a slot pointer stays good while routines_ grows during a resume. Setting dead
// stops the routine; its coroutine frame is destroyed later, outside the resume.
struct World::RoutineSlot {
  Routine::Handle h;
  Behaviour* owner = nullptr;
  Life owner_life;
  GameObject* obj = nullptr;
  uint32_t epoch = 0;
  uint64_t id = 0;
  std::string name;
  bool dead = false;
};

// An operation to call by name once game time reaches next. A rate above 0 repeats it; zero or
// less means a single call. The life flag is tested before owner is followed, because the owner
// may already be freed.
struct World::Invoke {
  Behaviour* owner;
  Life life;
  std::string op;
  double next;
  float rate;  // < 0: once
  bool dead = false;
};

World::World() {}

World::~World() {
  // Dropping a coroutine handle does not free its frame, so each one is destroyed by hand, before
  // the objects whose scripts it runs.
  for (auto& r : routines_)
    if (r->h) r->h.destroy();
  routines_.clear();
  // Take every object down so modules' components unregister while systems
  // still exist. Roots only: removing a parent removes its children.
  for (GameObject* o : roots()) destroy_now(*o);
  objects_.clear();
  owned_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& World::create(std::string name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *obj;
  owned_.push_back(std::move(obj));
  objects_.push_back(&o);
  // The new object keeps its local pose, so it appears at the parent's origin rather than the
  // world's.
  if (parent) o.transform().set_parent(parent, false);
  // During a scene load the waking is left to load_scene_now, which does it after the whole scene
  // has been instantiated.
  if (!in_scene_load_) bring_to_life(o);
  return o;
}

void World::bring_to_life(GameObject& o) {
  if (o.alive_in_world_) return;
  o.alive_in_world_ = true;
  Transform* p = o.transform().parent();
  bool parent_active = p ? p->game_object().active_in_hierarchy() : true;
  // A parent that has not been woken yet counts as inactive, whatever its own flag says, so a
  // child does not wake ahead of it.
  if (p && !p->game_object().alive_in_world_) parent_active = false;
  o.refresh_active(parent_active);
}

void World::on_component_added(GameObject& obj, Component& c) {
  {
    // Walking the declaration once names every reference field, so a missing
    // reference report can say which field it was.
    FieldVisitorBase names;
    Describe d(names);
    c.describe(d);
  }
  // On a hidden or not yet woken object the component just waits; on_object_activation wakes it
  // when the object is shown.
  if (!obj.alive_in_world_ || !obj.active_in_hierarchy()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    guarded(c, [&] { c.awake(); });
  }
  // All conditions are tested after awake, since awake may have disabled or destroyed the
  // component, hidden the object, or already switched the component on.
  if (c.enabled_ && !c.on_ && obj.active_in_hierarchy() && !c.pending_destroy_) activate_component(c);
}

void World::on_object_activation(GameObject& obj, bool now_active) {
  // Copy: callbacks may add components.
  std::vector<Component*> comps;
  comps.reserve(obj.components_.size());
  for (auto& c : obj.components_) comps.push_back(c.get());
  if (now_active) {
    for (Component* c : comps) {
      if (!obj.active_in_hierarchy()) break;  // a callback hid the object again
      if (!c->awoken_) {
        c->awoken_ = true;
        guarded(*c, [&] { c->awake(); });
      }
      // A disabled component still gets awake, but its on_enable waits until on_component_enabled
      // sees it switched on.
      if (c->enabled_ && !c->on_ && !c->pending_destroy_ && obj.active_in_hierarchy()) activate_component(*c);
    }
  } else {
    // Testing on_ pairs each on_disable with an earlier on_enable; components that were disabled
    // hear nothing.
    for (Component* c : comps)
      if (c->on_) deactivate_component(*c);
  }
}

void World::on_component_enabled(Component& c, bool enabled) {
  GameObject& obj = c.game_object();
  // While the object is hidden a changed flag has no effect here; on_object_activation reads
  // enabled_ when the object is shown.
  if (!obj.alive_in_world_ || !obj.active_in_hierarchy()) return;
  if (enabled && !c.on_) {
    if (!c.awoken_) {
      c.awoken_ = true;
      guarded(c, [&] { c.awake(); });
    }
    activate_component(c);
  } else if (!enabled && c.on_) {
    deactivate_component(c);
  }
}

void World::activate_component(Component& c) {
  // Set before on_enable runs, so a callback that enables the component again does not activate it
  // twice.
  c.on_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->live_index_ = static_cast<int>(live_.size());
    // A loop in frame may be walking live_ right now. It fixed its count beforehand, so the
    // newcomer is first seen by the next loop.
    live_.push_back(b);
  }
  // start is put off until run_pending_starts. A component switched off and on before then is
  // queued twice, but started_ lets it start once.
  if (!c.started_) pending_start_.push_back(&c);
  guarded(c, [&] { c.on_enable(); });
}

void World::deactivate_component(Component& c) {
  c.on_ = false;
  if (c.live_index_ >= 0) {
    // The slot is emptied, not erased, so the other stored indices and a loop in progress stay
    // valid; compact_live closes the gap.
    live_[static_cast<size_t>(c.live_index_)] = nullptr;
    c.live_index_ = -1;
    live_dirty_ = true;
  }
  guarded(c, [&] { c.on_disable(); });
}

// Queues the object; it stays usable until remove_destroyed runs at the end of the frame, and a
// second request is ignored. With a delay of 2.5 at time 10, it goes at the end of the first frame
// whose time reaches 12.5. A delayed request does not set pending_destroy_, so an immediate one
// can still overtake it.
void World::destroy(GameObject& obj, float delay) {
  if (obj.pending_destroy_) return;
  if (delay > 0) {
    delayed_destroy_.push_back({time_.time() + delay, obj.ref()});
    return;
  }
  to_destroy_.push_back(&obj);
  obj.pending_destroy_ = true;
}

void World::destroy(Component& c) {
  // An object cannot exist without its transform, so destroying the transform destroys the whole
  // object.
  if (&c == &c.game_object().transform()) {
    destroy(c.game_object());
    return;
  }
  if (c.pending_destroy_) return;
  c.pending_destroy_ = true;
  components_to_destroy_.push_back(&c);
}

// The flag goes on the root because unload_scene_objects looks at roots alone; the whole tree
// therefore survives.
void World::keep_across_loads(GameObject& obj) { obj.transform().root().game_object().survives_loads_ = true; }

// Removes an object at once, in an order that matters: children, on_disable for all components,
// on_destroy, life flags, queues, and memory last. The child list is copied because each child
// takes itself out of it while being removed.
void World::destroy_now(GameObject& obj) {
  // Children first, so a parent's scripts never see half-removed children.
  for (Transform* c : std::vector<Transform*>(obj.transform().children())) destroy_now(c->game_object());
  for (auto& c : obj.components_)
    if (c->on_) deactivate_component(*c);
  // Components that never woke get no on_destroy, as they had no awake to undo.
  for (auto& c : obj.components_)
    if (c->awoken_) {
      Component& cc = *c;
      guarded(cc, [&] { cc.on_destroy(); });
    }
  for (auto& c : obj.components_) {
    *c->life_ = false;
    // A callback above may have switched a component back on, so its slot in live_ is emptied
    // again before the memory goes.
    if (c->live_index_ >= 0) {
      live_[static_cast<size_t>(c->live_index_)] = nullptr;
      live_dirty_ = true;
    }
  }
  *obj.life_ = false;
  // Leaving the tree must not bring the object back to life: a child shown
  // under a hidden parent would otherwise wake up as it is detached.
  obj.pending_destroy_ = true;
  obj.alive_in_world_ = false;
  obj.active_in_hierarchy_ = false;
  // The slots stay in routines_, which may be in the middle of a walk. Once dead is set, their
  // owner and obj pointers are no longer followed.
  for (auto& r : routines_)
    if (r->obj == &obj) r->dead = true;
  for (auto& i : invokes_)
    if (!i.dead && *i.life && &i.owner->game_object() == &obj) i.dead = true;
  obj.transform().set_parent(nullptr, false);
  objects_.erase(std::remove(objects_.begin(), objects_.end(), &obj), objects_.end());
  // This queue holds plain pointers, so entries for the dying components must leave before the
  // object is freed.
  pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(),
                                      [&](Component* c) { return &c->game_object() == &obj; }),
                       pending_start_.end());
  for (auto it = owned_.begin(); it != owned_.end(); ++it)
    if (it->get() == &obj) {
      // Release after the loop: destroying the unique_ptr frees the object.
      std::unique_ptr<GameObject> dead = std::move(*it);
      owned_.erase(it);
      break;
    }
}

// Works in three stages: delayed requests that are due join the object queue, then single
// components go, then whole objects. That order lets an object whose delay has just run out leave
// in this same pass.
void World::remove_destroyed() {
  double now = time_.time();
  for (auto& d : delayed_destroy_)
    if (d.first <= now) {
      if (GameObject* o = d.second.get()) destroy(*o);
      // An empty reference marks the entry as handled, and the erase below drops it.
      d.second.reset();
    }
  delayed_destroy_.erase(std::remove_if(delayed_destroy_.begin(), delayed_destroy_.end(),
                                        [](auto& d) { return !d.second.valid(); }),
                         delayed_destroy_.end());

  // Taken out of the member first, because callbacks may queue more components; those wait for the
  // next call.
  auto comps = std::move(components_to_destroy_);
  components_to_destroy_.clear();
  for (Component* c : comps) {
    GameObject& obj = c->game_object();
    if (obj.destroyed()) continue;
    if (c->on_) deactivate_component(*c);
    if (c->awoken_) guarded(*c, [&] { c->on_destroy(); });
    *c->life_ = false;
    pending_start_.erase(std::remove(pending_start_.begin(), pending_start_.end(), c), pending_start_.end());
    auto& v = obj.components_;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
  }
  // Repeats until the queue is empty, so objects destroyed from inside on_destroy go in this pass
  // too.
  while (!to_destroy_.empty()) {
    auto list = std::move(to_destroy_);
    to_destroy_.clear();
    for (GameObject* o : list) {
      // A parent earlier in the list may have taken this object with it, so the pointer is looked
      // up, not followed, before use.
      bool still_here = std::find(objects_.begin(), objects_.end(), o) != objects_.end();
      if (still_here) {
        // Hiding first delivers the disabled callbacks while the tree is intact.
        o->active_in_hierarchy_ = o->active_in_hierarchy_;
        destroy_now(*o);
      }
    }
  }
}

// Compares names from the end of the path upwards. For "/A/B" the object must be called B and its
// parent A; no slash is then left, so the leading one requires A to be a root. Without it, "A/B"
// also matches deeper in a tree.
static bool match_path(GameObject& o, std::string_view path) {
  // "A/B/C": the object is C, its parent B, B's parent A. A leading '/' anchors at a root.
  bool anchored = !path.empty() && path[0] == '/';
  if (anchored) path.remove_prefix(1);
  GameObject* cur = &o;
  while (true) {
    size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!cur || cur->name() != last) return false;
    if (slash == std::string_view::npos) return !anchored || !cur->transform().parent();
    path = path.substr(0, slash);
    Transform* p = cur->transform().parent();
    cur = p ? &p->game_object() : nullptr;
  }
}

// Returns the first active match in creation order. A plain name matches at any depth, while a
// slash anywhere turns the text into a path. When nothing matches, the result is an empty
// reference labelled with the call's name.
Ref<GameObject> World::find(std::string_view name) {
  bool is_path = name.find('/') != std::string_view::npos;
  for (GameObject* o : objects_) {
    if (!o->active_in_hierarchy() || o->pending_destroy_) continue;
    if (is_path ? match_path(*o, name) : o->name() == name) return Ref<GameObject>(o, "Find");
  }
  return Ref<GameObject>(nullptr, "Find");
}

// Unlike find, this sees hidden objects too.
GameObject* World::find_any(std::string_view path) {
  for (GameObject* o : objects_)
    if (!o->pending_destroy_ && match_path(*o, path)) return o;
  return nullptr;
}

Ref<GameObject> World::find_with_tag(std::string_view tag) {
  for (GameObject* o : objects_)
    if (o->active_in_hierarchy() && !o->pending_destroy_ && o->tag() == tag) return Ref<GameObject>(o, "FindWithTag");
  return Ref<GameObject>(nullptr, "FindWithTag");
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : objects_)
    if (o->active_in_hierarchy() && !o->pending_destroy_ && o->tag() == tag) out.push_back(o);
  return out;
}

// Returns a new list, so callers can destroy objects while walking it.
std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (GameObject* o : objects_)
    if (!o->transform().parent()) out.push_back(o);
  return out;
}

// ---------------------------------------------------------------- errors

void World::report_missing(const Component& c, const char* field) {
  ++missing_count_;
  // The key leaves out the object, so fifty enemies lacking the same field share one count and one
  // first message.
  std::string key = std::string(c.type().name) + "." + field;
  int& seen = missing_seen_[key];
  ++seen;
  // Once per script and field, then every 1000th, so a hidden player cannot flood the log.
  if (seen == 1 || seen % 1000 == 0)
    log_.debug("missing reference: " + key + " on \"" + c.game_object().path() + "\"" +
               (seen > 1 ? " (" + std::to_string(seen) + " times)" : ""));
}

void World::report_error(const Component& c, const char* what) {
  // The "!" keeps error keys apart from the "." keys of missing references, as both share one map.
  std::string key = std::string(c.type().name) + "!" + what;
  int& seen = missing_seen_[key];
  if (++seen == 1) log_.error(std::string("script error in ") + c.type().name + " on \"" + c.game_object().path() + "\": " + what);
}

void World::for_each_behaviour(GameObject& obj, const std::function<void(Behaviour&)>& f) {
  if (!obj.active_in_hierarchy()) return;
  std::vector<Behaviour*> list;
  for (auto& c : obj.components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->pending_destroy_) list.push_back(b);
  // Life is held by value, so the flag can still be read if a callback removes the object itself.
  Life life = obj.life();
  for (Behaviour* b : list) {
    if (!*life) return;
    if (!b->destroyed()) guarded(*b, [&] { f(*b); });
  }
}

// ---------------------------------------------------------------- routines

RoutineHandle World::start_routine(Behaviour& owner, Routine r, const char* name) {
  // Ownership passes here from the Routine object; from now on each path must destroy the
  // coroutine or leave it in a slot.
  Routine::Handle h = r.release();
  if (!h) return {};
  GameObject& obj = owner.game_object();
  if (!obj.active_in_hierarchy() || owner.destroyed()) {
    log_.warning(std::string("routine ") + (name ? name : "") + " of " + owner.type().name + " on \"" + obj.path() +
                 "\" not started: the object is inactive");
    h.destroy();
    return {};
  }
  h.promise().world = this;
  auto slot = std::make_unique<RoutineSlot>();
  slot->h = h;
  slot->owner = &owner;
  slot->owner_life = owner.life();
  slot->obj = &obj;
  slot->epoch = obj.activation_epoch();
  slot->id = next_routine_id_++;
  if (name) slot->name = name;
  RoutineSlot* s = slot.get();
  // Stored before the first resume, so that code run by the routine can already find and stop it
  // by owner or name.
  routines_.push_back(std::move(slot));
  uint64_t id = s->id;
  // Runs at once up to its first wait.
  try {
    h.resume();
    // An exception thrown in the body is kept in the promise; rethrowing sorts it into a missing
    // reference or a script error.
    if (h.promise().error) std::rethrow_exception(h.promise().error);
  } catch (const MissingReference& e) {
    report_missing(owner, e.field());
    s->dead = true;
  } catch (const std::exception& e) {
    report_error(owner, e.what());
    s->dead = true;
  }
  if (h.done()) s->dead = true;
  // A routine that finished, failed or was stopped before its first wait frees its frame now. The
  // slot, with an empty handle, stays until resume_routines drops it.
  if (s->dead) {
    h.destroy();
    s->h = {};
  }
  return {id};
}

void World::stop_routine(RoutineHandle hd) {
  // Marking is enough, and needed: a routine may stop itself, and its frame must not be destroyed
  // while it is running.
  for (auto& s : routines_)
    if (s->id == hd.id && !s->dead) s->dead = true;
}

void World::stop_routines(const Behaviour& owner, std::string_view name) {
  // An empty name stops all routines of the owner.
  for (auto& s : routines_)
    if (s->owner == &owner && (name.empty() || s->name == name)) s->dead = true;
}

bool World::routine_running(RoutineHandle hd) const {
  for (auto& s : routines_)
    if (s->id == hd.id) return !s->dead;
  // An id no longer in the list belongs to a finished routine, so whoever waits for it may go on.
  return false;
}

size_t World::routine_count() const {
  size_t n = 0;
  for (auto& s : routines_) n += !s->dead;
  return n;
}

// Runs twice a frame: with false after the updates, for all waits but EndOfFrame, and with true
// after the late hooks, for EndOfFrame alone. Routines started during the pass lie beyond n and
// are left for a later one; start_routine has already run them to their first wait.
void World::resume_routines(bool end_phase) {
  size_t n = routines_.size();
  double now = time_.time();
  double real_now = time_.unscaled_time();
  uint64_t frame = time_.frame_count();
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot* s = routines_[i].get();
    if (s->dead) continue;
    // Hiding the object ends its routines for good. The epoch test catches an object that is
    // active now but has a different activation epoch from the one at the start.
    if (!*s->owner_life || !s->obj->active_in_hierarchy() || s->obj->activation_epoch() != s->epoch) {
      s->dead = true;
      continue;
    }
    auto& p = s->h.promise();
    bool ready = false;
    switch (p.wait) {
      // A microsecond of slack: fifty frames of 0.02 s are one second, whatever float rounding says.
      case WaitKind::Seconds: ready = !end_phase && now + 1e-6 >= p.until; break;
      case WaitKind::RealSeconds: ready = !end_phase && real_now + 1e-6 >= p.until; break;
      // With p.frame at 7, the routine goes on from frame 8.
      case WaitKind::NextFrame: ready = !end_phase && frame > p.frame; break;
      case WaitKind::EndOfFrame: ready = end_phase && frame >= p.frame; break;
      // If the awaited routine sits earlier in the list and ends in this pass, the waiter goes on
      // in the same pass; if later, in the next frame.
      case WaitKind::Routine: ready = !end_phase && !routine_running({p.routine_id}); break;
      case WaitKind::Until: {
        if (end_phase) break;
        // The predicate is script code and may touch a missing reference, which ends this routine
        // but not the pass.
        try {
          ready = p.predicate();
        } catch (const MissingReference& e) {
          report_missing(*s->owner, e.field());
          s->dead = true;
        }
        break;
      }
      case WaitKind::None: ready = !end_phase; break;
    }
    if (!ready || s->dead) continue;
    // Cleared before resuming because the body sets its next wait while it runs; clearing
    // afterwards would wipe that out.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    try {
      s->h.resume();
      if (p.error) std::rethrow_exception(p.error);
    } catch (const MissingReference& e) {
      report_missing(*s->owner, e.field());
      s->dead = true;
    } catch (const std::exception& e) {
      report_error(*s->owner, e.what());
      s->dead = true;
    }
    if (s->h.done()) s->dead = true;
    // A routine that waits for the end of the frame from inside the end phase
    // resumes at the next frame's end.
    if (end_phase && p.wait == WaitKind::EndOfFrame) p.frame = frame + 1;
  }
  // Drop finished routines; keep order for the rest.
  auto it = std::remove_if(routines_.begin(), routines_.end(), [](auto& s) {
    if (s->dead) {
      if (s->h) s->h.destroy();
      return true;
    }
    return false;
  });
  routines_.erase(it, routines_.end());
}

void World::invoke(Behaviour& b, std::string_view op, float delay, float rate) {
  // A negative delay counts as zero. Even then the call comes from run_invokes, not from here.
  invokes_.push_back({&b, b.life(), std::string(op), time_.time() + std::max(0.0f, delay), rate});
}

void World::cancel_invoke(const Behaviour& b, std::string_view op) {
  for (auto& i : invokes_)
    if (i.owner == &b && (op.empty() || i.op == op)) i.dead = true;
}

bool World::is_invoking(const Behaviour& b, std::string_view op) const {
  for (auto& i : invokes_)
    if (i.owner == &b && !i.dead && i.op == op) return true;
  return false;
}

void World::run_invokes() {
  double now = time_.time();
  size_t n = invokes_.size();
  // Walks by index up to a fixed count: an operation may add invokes, which can move the vector's
  // storage and would break iterators.
  for (size_t k = 0; k < n; ++k) {
    if (invokes_[k].dead || !*invokes_[k].life) { invokes_[k].dead = true; continue; }
    if (invokes_[k].next > now) continue;
    Behaviour* b = invokes_[k].owner;
    // Copied for the same reason, since the stored string may move during the call.
    std::string op = invokes_[k].op;
    // Stepping from the planned time, not from now, keeps the beat steady. With next 1.0, rate 0.5
    // and now 2.1, this frame calls once and sets next to 1.5; the missed calls follow one per
    // frame.
    if (invokes_[k].rate > 0) invokes_[k].next += invokes_[k].rate;
    else invokes_[k].dead = true;
    call_operation(*b, op);
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& i) { return i.dead; }), invokes_.end());
}

bool World::call_operation(Component& c, std::string_view op, const OpArg& arg) {
  const Operation* o = c.type().find_operation(c, op);
  // False means that the component has no operation of this name.
  if (!o) return false;
  Life life = c.life();
  guarded(c, [&] { o->call(c, arg); });
  (void)life;
  return true;
}

bool World::send_message(GameObject& obj, std::string_view op, const OpArg& arg) {
  bool any = false;
  std::vector<Component*> list;
  for (auto& c : obj.components_) list.push_back(c.get());
  Life life = obj.life();
  // Hidden objects and disabled components receive messages too, unlike the behaviours in
  // for_each_behaviour. Components without the operation are passed over, and the result tells
  // whether at least one had it.
  for (Component* c : list) {
    if (!*life) break;
    if (c->destroyed() || c->pending_destroy_) continue;
    if (c->type().find_operation(*c, op)) any |= call_operation(*c, op, arg);
  }
  return any;
}

// ---------------------------------------------------------------- frame

void World::run_pending_starts() {
  // A start may create or enable further components, so this repeats until none is waiting.
  while (!pending_start_.empty()) {
    auto list = std::move(pending_start_);
    pending_start_.clear();
    for (Component* c : list) {
      // A component switched off before its start is dropped here; activating it again puts it
      // back in the queue.
      if (c->started_ || !c->on_ || c->destroyed()) continue;
      c->started_ = true;
      guarded(*c, [&] { c->start(); });
    }
  }
}

// Moves the remaining behaviours down over the empty slots, keeping their order and updating their
// stored indices: in [A, empty, B], B goes from 2 to 1. It must not run inside a loop over live_,
// where entries would be skipped.
void World::compact_live() {
  if (!live_dirty_) return;
  size_t j = 0;
  for (size_t i = 0; i < live_.size(); ++i)
    if (live_[i]) {
      live_[i]->live_index_ = static_cast<int>(j);
      live_[j++] = live_[i];
    }
  live_.resize(j);
  live_dirty_ = false;
}

void World::frame(float real_delta) {
  time_.begin_frame(real_delta);
  // Copies: a module may be created during a hook (the first object that needs it).
  for (System* s : systems_snapshot()) s->begin_frame(*this);

  run_pending_starts();
  while (time_.next_fixed_step()) {
    time_.set_in_fixed_step(true);
    size_t n = live_.size();
    // live_ can grow but not shrink during the loop, so the fixed count stays in range. Empty
    // slots are behaviours switched off meanwhile; those activated but not yet started are passed
    // over.
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = live_[i];
      if (b && b->started_) guarded(*b, [b] { b->fixed_update(); });
    }
    for (System* s : systems_snapshot()) s->fixed_step(*this, time_.fixed_delta());
    time_.set_in_fixed_step(false);
  }

  // Run again so that behaviours activated during the fixed steps get start before their first
  // update.
  run_pending_starts();
  {
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = live_[i];
      if (b && b->started_) guarded(*b, [b] { b->update(); });
    }
  }
  resume_routines(false);
  run_invokes();
  for (System* s : systems_snapshot()) s->animate(*this, time_.delta());
  {
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = live_[i];
      if (b && b->started_) guarded(*b, [b] { b->late_update(); });
    }
  }
  for (System* s : systems_snapshot()) s->late_frame(*this);
  resume_routines(true);
  // Comes before compact_live, so the slots emptied by removal are closed in the same frame.
  remove_destroyed();
  compact_live();
  for (System* s : systems_snapshot()) s->end_frame(*this);

  if (pending_scene_) {
    const SceneEntry* e = pending_scene_;
    // Cleared before loading, so a scene requested by the new scene's own callbacks is kept for
    // the next frame.
    pending_scene_ = nullptr;
    load_scene_now(*e);
  }
}

// ---------------------------------------------------------------- scenes

void World::add_scene(SceneEntry e) {
  // A scene with a known name replaces the old entry in its place in the list.
  for (auto& s : scenes_)
    if (s.name == e.name) { s = e; return; }
  scenes_.push_back(std::move(e));
}

const SceneEntry* World::scene_by_name(std::string_view name) const {
  for (auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

const SceneEntry* World::scene_by_index(int i) const {
  for (auto& s : scenes_)
    if (s.build_index == i) return &s;
  return nullptr;
}

void World::load_scene(std::string_view name) {
  const SceneEntry* e = scene_by_name(name);
  if (!e) {
    log_.error("scene \"" + std::string(name) + "\" is not in the scene list");
    return;
  }
  // Just notes the wish; frame loads the scene at its end. The last successful request in a frame
  // wins, and an unknown name leaves an earlier one standing.
  pending_scene_ = e;
}

void World::load_scene(int build_index) {
  const SceneEntry* e = scene_by_index(build_index);
  if (!e) {
    log_.error("no scene with build index " + std::to_string(build_index));
    return;
  }
  pending_scene_ = e;
}

int World::add_scene_loaded_hook(std::function<void(World&, const SceneEntry&)> hook) {
  scene_hooks_.push_back({next_hook_id_, std::move(hook)});
  return next_hook_id_++;
}

void World::remove_scene_loaded_hook(int id) {
  scene_hooks_.erase(std::remove_if(scene_hooks_.begin(), scene_hooks_.end(), [&](auto& h) { return h.first == id; }),
                     scene_hooks_.end());
}

void World::unload_scene_objects() {
  for (System* s : systems_snapshot()) s->scene_unloading(*this);
  std::vector<GameObject*> doomed;
  for (GameObject* o : roots())
    if (!o->survives_loads_) doomed.push_back(o);
  for (GameObject* o : doomed) destroy_now(*o);
  delayed_destroy_.clear();
}

bool World::load_scene_now(const SceneEntry& entry) {
  SceneEntry e = entry;  // the list may change under us
  std::vector<SceneProblem> problems;
  // Parsed before anything is unloaded, so a broken file leaves the current scene running and
  // returns false.
  auto doc = SceneLoader::parse(*this, e.file, problems);
  if (!doc) {
    log_.error("scene \"" + e.name + "\" (" + e.file + ") cannot be loaded; " + std::to_string(problems.size()) +
               " problem(s):");
    for (auto& p : problems) log_.error("  " + p.to_string());
    return false;
  }
  unload_scene_objects();
  // Set before any object wakes, so awake callbacks already see the new scene as the active one.
  active_scene_index_ = e.build_index;
  active_scene_name_ = e.name;
  for (System* s : systems_snapshot()) s->scene_settings(*this, doc->settings());
  in_scene_load_ = true;
  std::vector<GameObject*> created = SceneLoader::instantiate(*this, *doc);
  in_scene_load_ = false;
  // Waking starts once all objects exist. Anything a callback creates from here on wakes at once,
  // as in_scene_load_ is off again.
  for (GameObject* o : created) bring_to_life(*o);
  for (System* s : systems_snapshot()) s->scene_loaded(*this);
  // Copied because a hook may add or remove hooks while they are being called.
  auto hooks = scene_hooks_;
  for (auto& h : hooks) h.second(*this, e);
  return true;
}

std::vector<System*> World::systems_snapshot() const { return system_order_; }

void World::add_system_instance(std::type_index t, std::unique_ptr<System> s) {
  // Adding a system under a type already present destroys the old one, so the plain pointers in
  // system_order_ are rebuilt straight away.
  systems_[t] = std::move(s);
  rebuild_system_order();
}

void World::rebuild_system_order() {
  system_order_.clear();
  for (auto& [t, s] : systems_) system_order_.push_back(s.get());
  // By order, then by type name, so the order never depends on hashing.
  std::stable_sort(system_order_.begin(), system_order_.end(), [](System* a, System* b) {
    if (a->order() != b->order()) return a->order() < b->order();
    return std::string(typeid(*a).name()) < std::string(typeid(*b).name());
  });
}

}  // namespace nw
