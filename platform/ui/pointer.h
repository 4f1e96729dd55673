// Press, drag and release from the interface's event routing. A script takes
// them by mixing PointerHandler into its behaviour:
//   class NewJoystickScript : public nw::Behaviour, public nw::PointerHandler { ... };
// A press goes to the topmost element under the finger that takes pointers,
// then up its parents to the first object with a handler; drags and the release
// follow the finger that pressed, wherever it goes.
#pragma once

#include "platform/core/math.h"

namespace nw {

class GameObject;

struct PointerEvent {
  int finger_id = 0;
  Vec2 position;        // screen pixels, bottom-left origin
  Vec2 delta;           // moved since the last event of this finger
  Vec2 press_position;  // where the finger went down
  GameObject* pressed = nullptr;  // the object that took the press
  GameObject* hovered = nullptr;  // the topmost element under the finger now, if any
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void on_pointer_down(const PointerEvent&) {}
  virtual void on_drag(const PointerEvent&) {}
  virtual void on_pointer_up(const PointerEvent&) {}
  // Released over the object that took the press.
  virtual void on_pointer_click(const PointerEvent&) {}
};

// An element that can be hit by a finger (images and texts with their raycast
// target flag, the look pad).
class RaycastTarget {
 public:
  virtual ~RaycastTarget() = default;
  virtual bool takes_pointer() const = 0;
};

}  // namespace nw
