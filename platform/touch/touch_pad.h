// The look pad: an area of the screen that owns the finger which began inside
// it and reports how fast that finger drags, as two named axes.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer.h"

namespace nw {

class World;

class TouchPad : public Component, public PointerHandler, public RaycastTarget {
  NW_TYPE(TouchPad, Component)
 public:
  std::string horizontal_axis = "Horizontal";
  std::string vertical_axis = "Vertical";
  // Drag speed, in canvas units (reference pixels) per second, that reads as 1.
  // With the look script's factor 5 and a sensitivity of 150, each reference
  // pixel dragged turns the view 750 / 5000 = 0.15 degrees: a swipe across a
  // 1280-wide screen turns it about 190 degrees, whatever the frame rate.
  float full_axis_speed = 5000;

  void describe(Describe& d) override;
  void awake() override;
  void on_enable() override;
  void on_disable() override;

  // The drag rate of the owned finger on the named axis: 0 while it rests,
  // after it lifts, and when no finger is owned. An unknown name reads 0 and is
  // reported once.
  float axis(std::string_view name) const;
  bool has_axis(std::string_view name) const { return name == horizontal_axis || name == vertical_axis; }
  Vec2 axes() const { return value_; }
  bool touching() const { return finger_ >= 0; }
  int finger() const { return finger_; }

  bool takes_pointer() const override { return is_active_and_enabled(); }
  void on_pointer_down(const PointerEvent& e) override;
  void on_pointer_up(const PointerEvent& e) override;

  // The touch module calls this once per frame, after the interface routed the touches.
  void update_axes(World& w);

 private:
  int finger_ = -1;
  Vec2 value_{};
  mutable std::set<std::string> warned_;
};

}  // namespace nw
