/*
 * Turns raw finger and key events into one fixed picture per frame. The event calls only queue;
 * begin_frame applies the queue to the fingers remembered between frames, then rebuilds the touch
 * list that the getters read until the next frame. A finger is reported as Began first and as
 * Ended or Canceled last, and is forgotten at the start of the following frame.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/world.h"

namespace nw {

const char* touch_phase_name(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  return "?";
}

void Input::finger_down(int id, Vec2 p) { events_.push_back({Event::Down, id, p}); }
void Input::finger_move(int id, Vec2 p) { events_.push_back({Event::Move, id, p}); }
void Input::finger_up(int id) { events_.push_back({Event::Up, id, {}}); }
void Input::finger_cancel(int id) { events_.push_back({Event::Cancel, id, {}}); }
void Input::key_down(Key k) { pending_keys_.insert(k); }
void Input::cancel_all() {
  // Only queues: the touch list keeps showing these fingers unchanged until the next begin_frame.
  for (auto& [id, f] : fingers_) events_.push_back({Event::Cancel, id, {}});
}

bool Input::any_touch_began() const {
  for (auto& t : touches_)
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

void Input::begin_frame(World& w) {
  double now = w.time().unscaled_time();
  // Fingers that ended last frame are gone now.
  for (auto it = fingers_.begin(); it != fingers_.end();)
    it = (it->second.up_pending && !it->second.began_pending) ? fingers_.erase(it) : std::next(it);

  // Apply queued events. A finger that goes down and up within one frame is
  // reported as began now and ended next frame, so no tap is lost.
  std::deque<Event> later;
  std::set<int> lifted_this_frame;
  while (!events_.empty()) {
    Event e = events_.front();
    events_.pop_front();
    auto it = fingers_.find(e.id);
    switch (e.kind) {
      case Event::Down:
        if (it != fingers_.end()) {
          // The id still belongs to a touch whose end is not yet reported, so the new one waits.
          // Down, up, down in one frame gives Began, then Ended, then Began again in the third
          // frame.
          if (it->second.up_pending || lifted_this_frame.count(e.id)) { later.push_back(e); break; }
          it->second.pos = e.pos;  // a second down without an up: treat as a move
        } else {
          Finger f;
          f.pos = f.last_reported = e.pos;
          f.last_time = now;
          fingers_[e.id] = f;
        }
        break;
      case Event::Move:
        if (it != fingers_.end() && !it->second.up_pending) it->second.pos = e.pos;
        else if (it != fingers_.end()) later.push_back(e);
        break;
      case Event::Up:
      case Event::Cancel:
        if (it != fingers_.end() && !it->second.up_pending) {
          it->second.up_pending = true;
          it->second.cancelled = e.kind == Event::Cancel;
          lifted_this_frame.insert(e.id);
        }
        break;
    }
  }
  // Must come before the loop below, which puts a postponed lift at the front of this queue;
  // assigned later, it would wipe that lift. At the front, the lift also precedes a postponed down
  // of the same id.
  events_ = std::move(later);

  touches_.clear();
  for (auto& [id, f] : fingers_) {
    Touch t;
    t.finger_id = id;
    t.position = f.pos;
    t.delta_position = f.began_pending ? Vec2{} : f.pos - f.last_reported;
    t.delta_time = static_cast<float>(now - f.last_time);
    if (f.began_pending) {
      t.phase = TouchPhase::Began;
      f.began_pending = false;
      // Lifted in the same frame it landed: end it next frame.
      if (f.up_pending) f.up_pending = false, events_.push_front({f.cancelled ? Event::Cancel : Event::Up, id, {}});
    } else if (f.up_pending) {
      t.phase = f.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
    } else if (t.delta_position.sqr_length() > 0) {
      t.phase = TouchPhase::Moved;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    f.last_reported = f.pos;
    f.last_time = now;
    touches_.push_back(t);
  }
  keys_ = std::move(pending_keys_);
  // A moved-from set has no guaranteed contents, so it is emptied explicitly; a key then counts as
  // pressed for one frame unless key_down is called again.
  pending_keys_.clear();
}

Input& input(World& w) {
  if (Input* i = w.system<Input>()) return *i;
  return w.add_system<Input>();
}

}  // namespace nw
