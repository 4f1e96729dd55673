#include "tools/bot/hands.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/ads/touch_routing.h"
#include "platform/scene/scene_components.h"
#include "tools/bot/world_view.h"

namespace nwbot {

namespace {

float view_heading(nw::World& w) {
  nw::Ref<nw::Camera> cam = nw::Camera::main(w);
  return cam ? heading_of(cam->transform().forward()) : 0.0f;
}

}  // namespace

float Hands::widest_turn() const { return pad_width_ * 0.7f * yaw_gain_; }

bool Hands::turn(float yaw_error, float pitch_error, float max_step) {
  if (turned_) return true;
  turned_ = true;
  nw::UiRect pad;
  if (!pad_.rect(w_, pad)) {
    lift_look();  // a hidden pad has lost the finger; land it again when the pad is back
    return false;
  }
  pad_width_ = pad.w;
  float heading = view_heading(w_);
  // Learn the pad's response from the last drag: the sensitivity is the
  // player's own setting, and the pad's rate depends on the screen.
  if (measuring_ && std::fabs(asked_px_) > 4.0f) {
    float got = heading_difference(heading, heading_before_) / asked_px_;
    if (got > 0.3f * yaw_gain_ && got < 3.0f * yaw_gain_) yaw_gain_ = 0.7f * yaw_gain_ + 0.3f * got;
    // A finger the pad does not follow (it took another finger first): lift it and land again.
    look_dead_ = std::fabs(got) < 0.05f * yaw_gain_ ? look_dead_ + 1 : 0;
    if (look_dead_ >= 4) {
      look_dead_ = 0;
      lift_look();
      return true;
    }
  }
  measuring_ = false;

  float yaw = std::clamp(yaw_error, -max_step, max_step);
  float pitch = std::clamp(pitch_error, -max_step * 0.5f, max_step * 0.5f);
  // A little short of the whole error, so the view settles instead of swinging past.
  float dx = yaw / yaw_gain_ * 0.85f;
  float dy = pitch / (yaw_gain_ * 0.5f) * 0.85f;
  if (!look_down_) {
    // Land on the side away from the turn, leaving the whole pad for the drag.
    float side = dx > 0 ? -0.35f : dx < 0 ? 0.35f : 0.0f;
    look_at_ = pad.center() + nw::Vec2{pad.w * side, 0};
    nw::route_finger_down(w_, kLookFinger, look_at_);
    look_down_ = true;
    return true;
  }
  if (std::fabs(dx) < 0.5f && std::fabs(dy) < 0.5f) return true;  // on target: the finger rests
  nw::Vec2 next = look_at_ + nw::Vec2{dx, dy};
  nw::UiRect inner{pad.x + 4, pad.y + 4, pad.w - 8, pad.h - 8};
  if (!inner.contains(next)) {
    // Out of room on the pad: lift, and land again next frame.
    lift_look();
    return true;
  }
  nw::route_finger_move(w_, kLookFinger, next);
  look_at_ = next;
  asked_px_ = dx;
  heading_before_ = heading;
  measuring_ = std::fabs(pitch_error) < 60.0f;
  return true;
}

void Hands::lift_look() {
  if (look_down_) nw::route_finger_up(w_, kLookFinger);
  look_down_ = false;
  measuring_ = false;
}

bool Hands::push_stick(nw::Vec2 dir) {
  nw::UiRect stick;
  if (!stick_.rect(w_, stick)) {
    lift_stick();
    return false;
  }
  nw::Vec2 centre = stick.center();
  if (!stick_down_) {
    // Land first; a finger that lands and moves before the frame sees it lands where it moved to.
    nw::route_finger_down(w_, kStickFinger, centre);
    stick_down_ = true;
    stick_frames_ = stick_dead_ = 0;
    return true;
  }
  // A thumb the stick does not feel (something else took the touch): lift it and land again.
  if (nw::GameObject* js = stick_.shown(w_); js && dir.length() > 0.3f) {
    nlohmann::json d = read_field(*js, "NewJoystickScript", "inputDir");
    bool felt = d.is_array() && d.size() == 2 && std::hypot(d[0].get<double>(), d[1].get<double>()) > 0.05;
    if (++stick_frames_ > 3) stick_dead_ = felt ? 0 : stick_dead_ + 1;
    if (stick_dead_ >= 3) {
      lift_stick();
      return true;
    }
  }
  // The stick reads the finger's offset over its own size: a whole width is a full push.
  nw::route_finger_move(w_, kStickFinger, centre + nw::Vec2{dir.x * stick.w, dir.y * stick.h});
  return true;
}

void Hands::lift_stick() {
  if (stick_down_) nw::route_finger_up(w_, kStickFinger);
  stick_down_ = false;
}

void Hands::tap(nw::Vec2 p) {
  nw::route_finger_down(w_, kTapFinger, p);
  nw::route_finger_up(w_, kTapFinger);
  ++taps_;
}

bool Hands::click(nw::GameObject& element) {
  nw::UiRect r;
  if (!screen_rect(element, r)) return false;
  tap(r.center());
  return true;
}

void Hands::lift_all() {
  lift_look();
  lift_stick();
}

}  // namespace nwbot
