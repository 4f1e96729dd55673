// Turns Bullet's contact manifolds into trigger enter/exit and contact
// begin/stay/end events by remembering which pairs touched in the last step.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/collider.h"

namespace nw::phys {

// Closer than this counts as touching, as a contact offset does elsewhere:
// a body resting on the ground hovers within it from step to step.
inline constexpr float kTouchDistance = 0.01f;

class ContactTracker {
 public:
  // Starts a step's event lists with what happened since the last step
  // (exits of switched-off and removed colliders).
  void begin_step();
  // Reads the manifolds after a simulation step and reports what changed.
  void scan(btDispatcher& dispatcher);
  // `c` leaves everything it touches now; the exits wait for the next step.
  void forget(const Collider& c);
  // Drops all state without reporting (the space is going away).
  void clear();

  const std::vector<TriggerEvent>& trigger_events() const { return triggers_; }
  const std::vector<ContactEvent>& contact_events() const { return contacts_; }

 private:
  struct Pair {
    const Collider* a = nullptr;  // contacts: the rigid body when only one is
    const Collider* b = nullptr;
    bool trigger = false;
    bool a_trigger = false;  // which sides were triggers when the touch began
    bool b_trigger = false;
    std::uint32_t seen = 0;
    Vec3 point;
    Vec3 normal;
  };

  void report_start(const Pair& p, std::vector<TriggerEvent>& triggers, std::vector<ContactEvent>& contacts);
  void report_end(const Pair& p, std::vector<TriggerEvent>& triggers, std::vector<ContactEvent>& contacts);

  std::unordered_map<std::uint64_t, Pair> pairs_;
  std::uint32_t step_ = 0;
  std::vector<TriggerEvent> triggers_, pending_triggers_;
  std::vector<ContactEvent> contacts_, pending_contacts_;
};

}  // namespace nw::phys
