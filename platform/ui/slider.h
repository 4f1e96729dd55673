// A horizontal slider: a value between `min_value` and `max_value`, set by
// dragging over it or from code; every change of the value runs its
// value-changed calls with the new value (see ui_event.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace nw {

class Slider : public Component, public PointerHandler {
  NW_TYPE(Slider, Component)
 public:
  float min_value = 0;
  float max_value = 1;
  bool whole_numbers = false;
  bool interactable = true;
  // The fill grows from the left up to the value; the handle sits at the value.
  // The handle's parent is the area the finger maps onto (else the slider itself).
  Ref<RectTransform> fill_rect;
  Ref<RectTransform> handle_rect;
  RefList<GameObject> on_value_changed_targets;
  std::vector<std::string> on_value_changed;

  void describe(Describe& d) override;
  void awake() override;

  float value() const { return value_; }
  // Clamps (and rounds, for whole numbers); runs the value-changed calls when the value changes.
  void set_value(float v);
  void set_value_without_notify(float v);
  float normalized_value() const;
  void set_normalized_value(float n);
  void add_listener(std::function<void(float)> f) { listeners_.push_back(std::move(f)); }
  std::vector<std::string> check_bindings(const std::string& where = {});
  bool bindings_checked() const { return event_.checked(); }

  void on_pointer_down(const PointerEvent& e) override;
  void on_drag(const PointerEvent& e) override;

 private:
  float constrain(float v) const;
  void place_visuals();
  void set_from_pointer(Vec2 screen_point);
  float value_ = 0;
  UiEvent event_{"on_value_changed_targets", "on_value_changed"};
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace nw
