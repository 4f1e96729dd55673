/*
 * Turns the drag of one owned finger into two axis values. A press claims the finger if the pad
 * has none, update_axes recomputes value_ from the input's touches, and axis only reads that
 * value. While finger_ is -1 no finger is owned; a lift, a disabled pad or a vanished touch sets
 * it back.
 */
#include "platform/touch/touch_pad.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/touch/touch_system.h"
#include "platform/ui/rect_transform.h"

namespace nw {

void TouchPad::describe(Describe& d) {
  Super::describe(d);
  d.field("horizontal_axis", horizontal_axis).field("vertical_axis", vertical_axis).field("full_axis_speed", full_axis_speed);
}

void TouchPad::awake() {
  if (!game_object().get_component<RectTransform>()) game_object().add_component<RectTransform>();
}

void TouchPad::on_enable() { touch_system(world()).add(this); }

void TouchPad::on_disable() {
  touch_system(world()).remove(this);
  // A hidden pad lets its finger go; the finger does not come back when it shows again.
  finger_ = -1;
  value_ = {};
}

float TouchPad::axis(std::string_view name) const {
  if (name == horizontal_axis) return value_.x;
  if (name == vertical_axis) return value_.y;
  // The insert succeeds only the first time, so each unknown name is logged once per pad.
  if (warned_.insert(std::string(name)).second)
    world().log().warning("TouchPad on \"" + game_object().path() + "\": no axis \"" + std::string(name) + "\" (it has \"" +
                          horizontal_axis + "\" and \"" + vertical_axis + "\")");
  return 0;
}

void TouchPad::on_pointer_down(const PointerEvent& e) {
  // A second finger is ignored while the first is held.
  if (finger_ < 0) finger_ = e.finger_id;
}

void TouchPad::on_pointer_up(const PointerEvent& e) {
  if (e.finger_id == finger_) {
    finger_ = -1;
    value_ = {};
  }
}

void TouchPad::update_axes(World& w) {
  value_ = {};
  if (finger_ < 0) return;
  const Touch* mine = nullptr;
  for (const Touch& t : input(w).touches())
    if (t.finger_id == finger_) mine = &t;
  // Frees the pad even if no pointer-up arrived; otherwise it would refuse every new finger.
  if (!mine || mine->phase == TouchPhase::Ended || mine->phase == TouchPhase::Canceled) {
    finger_ = -1;
    return;
  }
  if (mine->phase != TouchPhase::Moved) return;
  // Falls back to unscaled time, so the game's time scale does not change the drag rate.
  float dt = mine->delta_time > 0 ? mine->delta_time : w.time().unscaled_delta();
  if (dt <= 0 || full_axis_speed <= 0) return;
  // Screen pixels to canvas units, so the feel is the same on every screen.
  float px_per_unit = transform().lossy_scale().x;
  if (px_per_unit <= 0) px_per_unit = 1;
  // A drag of 50 pixels at 2 pixels per unit in 0.01 s is 2500 units per second, which reads as
  // 0.5 at the default speed of 5000.
  value_ = mine->delta_position / px_per_unit / dt / full_axis_speed;
}

}  // namespace nw
