// What images and texts share: a colour, the raycast target flag, and the
// cross-fade alpha. The element shows at colour alpha × cross-fade alpha, and
// the two are set apart: setting the colour's alpha leaves a cross-fade's
// result alone, and a cross-fade leaves the colour alone.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer.h"

namespace nw {

class Graphic : public Component, public RaycastTarget {
  NW_TYPE(Graphic, Component)
 public:
  Color color{1, 1, 1, 1};
  bool raycast_target = true;

  void describe(Describe& d) override;
  // Adds a RectTransform when the object has none, as every element needs one.
  void awake() override;
  // Hiding the element ends a running cross-fade where it is.
  void on_disable() override;

  // Fades the cross-fade alpha from where it is to `target` over `duration`
  // seconds of game time, or of real time with `ignore_time_scale`. On a hidden
  // element, or with no duration, it is set at once.
  void cross_fade_alpha(float target, float duration, bool ignore_time_scale);
  float faded_alpha() const { return alpha_; }
  // Sets the cross-fade alpha at once, ending a running cross-fade.
  void set_faded_alpha(float a);
  bool fading() const { return fading_; }
  float shown_alpha() const { return color.a * alpha_; }
  bool takes_pointer() const override;

  // The interface module calls this once per frame while a cross-fade runs.
  void advance_fade(float game_dt, float real_dt);

 private:
  float alpha_ = 1;
  float from_ = 1, to_ = 1, duration_ = 0, elapsed_ = 0;
  bool fading_ = false, real_time_ = false;
};

}  // namespace nw
