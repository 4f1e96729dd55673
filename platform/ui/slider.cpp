/*
 * Each new value passes through constrain(), and the fill and handle are then placed by their
 * anchors. A finger's position becomes a fraction of the handle's parent area, then a value, and
 * ends in set_value(), which returns early if nothing changed. Only set_value() runs the bound
 * calls and then the listeners; awake() and set_value_without_notify() stay silent.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace nw {

void Slider::describe(Describe& d) {
  Super::describe(d);
  d.field("min_value", min_value).field("max_value", max_value).field("whole_numbers", whole_numbers);
  d.field("interactable", interactable).field("value", value_);
  d.field("fill_rect", fill_rect).field("handle_rect", handle_rect);
  d.field("on_value_changed_targets", on_value_changed_targets).field("on_value_changed", on_value_changed);
}

void Slider::awake() {
  value_ = constrain(value_);
  if (!event_.checked()) check_bindings(ui_scene_file(world()));
  place_visuals();
}

std::vector<std::string> Slider::check_bindings(const std::string& where) {
  return event_.check(*this, on_value_changed_targets, on_value_changed, true, where);
}

float Slider::constrain(float v) const {
  // Sorted because std::clamp needs its low limit first, while the two fields may be given in
  // reverse.
  float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  v = std::clamp(v, lo, hi);
  if (whole_numbers) v = std::round(v);
  return v;
}

void Slider::set_value_without_notify(float v) {
  value_ = constrain(v);
  place_visuals();
}

void Slider::set_value(float v) {
  float next = constrain(v);
  if (next == value_) return;
  value_ = next;
  place_visuals();
  Life life = this->life();
  // A copy, so the listeners get the value of this change even when one of them sets the slider
  // again.
  float sent = value_;
  event_.fire(*this, on_value_changed_targets, on_value_changed, &sent);
  for (size_t i = 0; i < listeners_.size() && *life; ++i) listeners_[i](sent);
}

float Slider::normalized_value() const {
  // Equal limits would divide by zero; the visuals then sit at the left end.
  if (max_value == min_value) return 0;
  // Works for reversed limits too: min 10, max 0 and value 7 give -3 / -10 = 0.3.
  return clamp01((value_ - min_value) / (max_value - min_value));
}

void Slider::set_normalized_value(float n) { set_value(lerp(min_value, max_value, clamp01(n))); }

void Slider::place_visuals() {
  float n = normalized_value();
  if (RectTransform* f = fill_rect.get()) {
    f->anchor_min = {0, 0};
    f->anchor_max = {n, 1};
    // Moving an anchor shifts the reference point of the pivot, so the transform has to be placed
    // again.
    f->sync();
  }
  if (RectTransform* h = handle_rect.get()) {
    h->anchor_min = {n, 0};
    h->anchor_max = {n, 1};
    h->sync();
  }
}

void Slider::set_from_pointer(Vec2 screen_point) {
  if (!interactable) return;
  // The handle travels over its parent's rectangle; without a handle, over the slider's own.
  const RectTransform* area = nullptr;
  // The handle itself cannot serve as the area, because it moves with the value.
  if (RectTransform* h = handle_rect.get())
    if (Transform* p = h->transform().parent()) area = p->game_object().get_component<RectTransform>().get();
  if (!area) area = game_object().get_component<RectTransform>().get();
  if (!area) return;
  Vec2 local;
  if (!screen_point_to_local_point(*area, screen_point, &local)) return;
  UiRect r = area->rect();
  if (r.w <= 0) return;
  // r.x is the left edge seen from the pivot: local x 50, r.x -100 and width 200 give 0.75. A
  // finger beyond either end is clamped to that end.
  set_normalized_value((local.x - r.x) / r.w);
}

void Slider::on_pointer_down(const PointerEvent& e) { set_from_pointer(e.position); }
void Slider::on_drag(const PointerEvent& e) { set_from_pointer(e.position); }

}  // namespace nw
