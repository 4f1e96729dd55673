/*
 * Keeps the cross-fade alpha and moves it over time. cross_fade_alpha() stores start, target and
 * clock and hands the element to the interface module; advance_fade() then steps the alpha until
 * the end. Disabling the element or setting the alpha directly clears the running flag, which
 * turns later steps into no-ops.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace nw {

void Graphic::describe(Describe& d) {
  Super::describe(d);
  d.field("color", color).field("raycast_target", raycast_target);
}

void Graphic::awake() {
  if (!game_object().get_component<RectTransform>()) game_object().add_component<RectTransform>();
}

void Graphic::on_disable() { fading_ = false; }

void Graphic::cross_fade_alpha(float target, float duration, bool ignore_time_scale) {
  if (duration <= 0 || !game_object().active_in_hierarchy()) {
    set_faded_alpha(target);
    return;
  }
  // Starting from the current alpha lets a new fade take over a running one without a jump.
  from_ = alpha_;
  to_ = target;
  duration_ = duration;
  elapsed_ = 0;
  real_time_ = ignore_time_scale;
  fading_ = true;
  ui(world()).track_fade(this);
}

void Graphic::set_faded_alpha(float a) {
  alpha_ = a;
  fading_ = false;
}

void Graphic::advance_fade(float game_dt, float real_dt) {
  if (!fading_) return;
  elapsed_ += real_time_ ? real_dt : game_dt;
  // Fifty frames of 0.02 s finish a one-second fade, whatever float rounding says.
  float t = elapsed_ >= duration_ - 1e-5f ? 1.0f : clamp01(elapsed_ / duration_);
  // From 1 to 0 over 2 seconds, an elapsed 0.5 gives t 0.25 and alpha 0.75.
  alpha_ = lerp(from_, to_, t);
  if (t >= 1) fading_ = false;
}

bool Graphic::takes_pointer() const { return raycast_target && is_active_and_enabled(); }

}  // namespace nw
