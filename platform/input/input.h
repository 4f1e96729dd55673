// This frame's touches and keys, fed by the device (app/) or by a scenario.
// Screen coordinates have their origin at the bottom-left, y up.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"

namespace nw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* touch_phase_name(TouchPhase p);

struct Touch {
  int finger_id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 delta_position;
  float delta_time = 0;
  int tap_count = 1;
};

enum class Key { Back, Menu, Debug };

class Input : public System {
 public:
  int order() const override { return -100; }

  // Raw events, in the order they happened; they take effect at the next frame.
  void finger_down(int id, Vec2 position);
  void finger_move(int id, Vec2 position);
  void finger_up(int id);
  void finger_cancel(int id);
  void key_down(Key k);
  // Lifts every finger (focus lost).
  void cancel_all();

  const std::vector<Touch>& touches() const { return touches_; }
  int touch_count() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int i) const { return touches_.at(static_cast<size_t>(i)); }
  bool key_pressed(Key k) const { return keys_.count(k) != 0; }
  bool any_touch_began() const;

  Vec2 screen_size() const { return screen_; }
  void set_screen_size(Vec2 s) { screen_ = s; }

  void begin_frame(World& w) override;

 private:
  struct Event {
    enum Kind { Down, Move, Up, Cancel } kind;
    int id;
    Vec2 pos;
  };
  struct Finger {
    Vec2 pos, last_reported;
    bool began_pending = true;
    bool up_pending = false;
    bool cancelled = false;
    double last_time = 0;
  };
  std::deque<Event> events_;
  std::map<int, Finger> fingers_;
  std::vector<Touch> touches_;
  std::set<Key> keys_, pending_keys_;
  Vec2 screen_{1280, 720};
};

// The world's input module; created on first use.
Input& input(World& w);

}  // namespace nw
