/*
 * Counts presses for the tint and turns a click into the scene's bound calls, followed by the
 * listeners added from code. Down and up only move the count; the click is an event of its own.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"

namespace nw {

void Button::describe(Describe& d) {
  Super::describe(d);
  d.field("interactable", interactable).field("on_click_targets", on_click_targets).field("on_click", on_click);
}

void Button::awake() {
  if (!event_.checked()) check_bindings(ui_scene_file(world()));
}

// Without this, a button hidden while held would still look pressed when shown again.
void Button::on_disable() { presses_ = 0; }

std::vector<std::string> Button::check_bindings(const std::string& where) {
  return event_.check(*this, on_click_targets, on_click, false, where);
}

void Button::click() {
  Life life = this->life();
  event_.fire(*this, on_click_targets, on_click, nullptr);
  for (size_t i = 0; i < listeners_.size() && *life; ++i) listeners_[i]();
}

Color Button::tint() const {
  // Tested before the presses, so a button switched off while held shows faded.
  if (!interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
  if (presses_ > 0) return {0.78f, 0.78f, 0.78f, 1};
  return {1, 1, 1, 1};
}

void Button::on_pointer_down(const PointerEvent&) {
  if (interactable) ++presses_;
}

void Button::on_pointer_up(const PointerEvent&) {
  // A release can follow a disable that already zeroed the count; the guard keeps it from going
  // negative.
  if (presses_ > 0) --presses_;
}

void Button::on_pointer_click(const PointerEvent&) {
  if (interactable && is_active_and_enabled()) click();
}

}  // namespace nw
