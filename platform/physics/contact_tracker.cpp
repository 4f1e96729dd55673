/*
 * Turns Bullet's contact manifolds into begin, stay and end events for solid pairs and enter and
 * exit events for trigger pairs. pairs_ remembers what touched in the last scan; scan stamps each
 * touching pair with the step number and ends those whose stamp is old. begin_step must run before
 * scan in each step, as it brings in the ends that forget queued between steps and empties the
 * lists of the step before.
 */
#include "platform/physics/contact_tracker.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "platform/physics/bullet_convert.h"

namespace nw::phys {
namespace {

// The smaller index goes in the upper half, so both orders give one key: indices 7 and 3 give (3
// << 32) | 7 either way.
std::uint64_t pair_key(const Collider& x, const Collider& y) {
  std::uint64_t i = x.id.index, j = y.id.index;
  if (i > j) std::swap(i, j);
  return (i << 32) | j;
}

TriggerEvent trigger_event(TriggerPhase phase, const Collider& trigger, const Collider& other) {
  return TriggerEvent{phase, trigger.user, other.user, trigger.id, other.id};
}

}  // namespace

void ContactTracker::begin_step() {
  triggers_.swap(pending_triggers_);
  contacts_.swap(pending_contacts_);
  pending_triggers_.clear();
  pending_contacts_.clear();
}

// When both sides are triggers two events go out, one with each side as the trigger.
void ContactTracker::report_start(const Pair& p, std::vector<TriggerEvent>& triggers,
                                  std::vector<ContactEvent>& contacts) {
  if (p.trigger) {
    if (p.a_trigger) triggers.push_back(trigger_event(TriggerPhase::Enter, *p.a, *p.b));
    if (p.b_trigger) triggers.push_back(trigger_event(TriggerPhase::Enter, *p.b, *p.a));
  } else {
    contacts.push_back(ContactEvent{ContactPhase::Begin, p.a->user, p.b->user, p.a->id, p.b->id, p.point, p.normal});
  }
}

void ContactTracker::report_end(const Pair& p, std::vector<TriggerEvent>& triggers,
                                std::vector<ContactEvent>& contacts) {
  if (p.trigger) {
    // The sides that entered leave, even if set_trigger changed them since.
    if (p.a_trigger) triggers.push_back(trigger_event(TriggerPhase::Exit, *p.a, *p.b));
    if (p.b_trigger) triggers.push_back(trigger_event(TriggerPhase::Exit, *p.b, *p.a));
  } else {
    contacts.push_back(ContactEvent{ContactPhase::End, p.a->user, p.b->user, p.a->id, p.b->id, p.point, p.normal});
  }
}

void ContactTracker::scan(btDispatcher& dispatcher) {
  ++step_;
  int count = dispatcher.getNumManifolds();
  for (int m = 0; m < count; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    int points = manifold->getNumContacts();
    if (points == 0) continue;
    int deepest = 0;
    for (int i = 1; i < points; ++i) {
      if (manifold->getContactPoint(i).getDistance() < manifold->getContactPoint(deepest).getDistance()) deepest = i;
    }
    const btManifoldPoint& cp = manifold->getContactPoint(deepest);
    // Bullet keeps points in a manifold while a small gap is still open; if even the deepest one
    // is beyond kTouchDistance, this manifold does not stamp the pair, and an unstamped pair ends
    // below.
    if (cp.getDistance() > kTouchDistance) continue;
    const Collider* c0 = collider_of(manifold->getBody0());
    const Collider* c1 = collider_of(manifold->getBody1());
    if (!c0 || !c1 || !wants_pair(*c0, *c1)) continue;

    std::uint64_t key = pair_key(*c0, *c1);
    auto it = pairs_.find(key);
    if (it != pairs_.end() && it->second.seen == step_) continue;  // a second manifold of the same pair

    Pair now;
    now.trigger = c0->trigger || c1->trigger;
    // A touch keeps the order it began with; a new one puts the rigid body first.
    bool swap = it != pairs_.end() ? it->second.a == c1 : !now.trigger && !c0->simulated() && c1->simulated();
    now.a = swap ? c1 : c0;
    now.b = swap ? c0 : c1;
    now.a_trigger = now.a->trigger;
    now.b_trigger = now.b->trigger;
    // Bullet's normal points from body 1 toward body 0.
    now.normal = to_nw(swap ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB);
    // The point is taken from the surface of now.b, matching the normal, which after the swap
    // points from now.b toward now.a.
    now.point = to_nw(swap ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB());
    now.seen = step_;

    if (it == pairs_.end()) {
      report_start(pairs_.emplace(key, now).first->second, triggers_, contacts_);
      continue;
    }
    Pair& p = it->second;
    if (p.trigger != now.trigger || p.a_trigger != now.a_trigger || p.b_trigger != now.b_trigger) {
      // Switched between trigger and solid: the old kind of touch ends.
      report_end(p, triggers_, contacts_);
      p = now;
      report_start(p, triggers_, contacts_);
      continue;
    }
    // Refreshes the stamp, without which the pair would end below, and the point and normal, which
    // the end event of a solid pair later repeats.
    p = now;
    if (!p.trigger)
      contacts_.push_back(ContactEvent{ContactPhase::Stay, p.a->user, p.b->user, p.a->id, p.b->id, p.point, p.normal});
  }

  // Pairs not seen this step have separated. Sorted so that a repeated run
  // reports them in the same order.
  std::vector<std::uint64_t> ended;
  for (const auto& [key, p] : pairs_) {
    if (p.seen != step_) ended.push_back(key);
  }
  std::sort(ended.begin(), ended.end());
  for (std::uint64_t key : ended) {
    auto it = pairs_.find(key);
    report_end(it->second, triggers_, contacts_);
    pairs_.erase(it);
  }
}

// Call this while the collider still exists: the pairs hold raw pointers, and report_end reads ids
// through them. The ends go to the pending lists because begin_step discards the current ones.
void ContactTracker::forget(const Collider& c) {
  std::vector<std::uint64_t> ended;
  for (const auto& [key, p] : pairs_) {
    if (p.a == &c || p.b == &c) ended.push_back(key);
  }
  std::sort(ended.begin(), ended.end());
  for (std::uint64_t key : ended) {
    auto it = pairs_.find(key);
    report_end(it->second, pending_triggers_, pending_contacts_);
    pairs_.erase(it);
  }
}

void ContactTracker::clear() {
  pairs_.clear();
  triggers_.clear();
  contacts_.clear();
  pending_triggers_.clear();
  pending_contacts_.clear();
}

}  // namespace nw::phys
