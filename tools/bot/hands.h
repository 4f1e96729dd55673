// The bot's fingers: everything it does to the game goes through here, as
// touches a phone would send — a finger dragging on the look pad, a thumb on
// the joystick, taps on the screen and on interface elements. Touches go the
// way the device's go (through whatever advert covers the screen first) and
// take effect at the next frame.
#pragma once

#include "platform/core/core.h"
#include "platform/ui/ui_draw_list.h"
#include "tools/bot/world_view.h"

namespace nwbot {

class Hands {
 public:
  static constexpr int kLookFinger = 71;
  static constexpr int kStickFinger = 72;
  static constexpr int kTapFinger = 73;

  explicit Hands(nw::World& w) : w_(w) {}

  // A new frame: the look can be turned once in it (the first turn asked for
  // wins; an urgent one, turning from the ghost, comes first).
  void new_frame() { turned_ = false; }
  bool turned_this_frame() const { return turned_; }

  // One frame of turning the view by the given errors (degrees; yaw positive
  // to the right, pitch positive up), at most `max_step` degrees of yaw this
  // frame. False when the look pad is not on the screen.
  bool turn(float yaw_error, float pitch_error, float max_step = 8.0f);
  void lift_look();
  bool looking() const { return look_down_; }
  // The widest turn the look pad gives in one frame, in degrees.
  float widest_turn() const;

  // Holds the joystick deflected by `dir` (x sideways, y forward; length 1 is
  // a full push). False when the joystick is not on the screen.
  bool push_stick(nw::Vec2 dir);
  void lift_stick();
  bool pushing() const { return stick_down_; }

  // A finger lands and lifts at a screen point (origin bottom-left).
  void tap(nw::Vec2 screen_point);
  // Taps the middle of a shown interface element; false when it is not shown.
  bool click(nw::GameObject& element);

  // Whether the joystick is on the screen.
  bool stick_shown() { return stick_.shown(w_) != nullptr; }

  // Lifts every finger the bot holds.
  void lift_all();

  // The look pad's response, degrees of yaw per pixel dragged, as measured.
  float yaw_per_pixel() const { return yaw_gain_; }
  int taps() const { return taps_; }

 private:
  nw::World& w_;
  Finder pad_{"TouchPad"};
  Finder stick_{"NewJoystickScript"};
  bool look_down_ = false;
  nw::Vec2 look_at_;
  // What the last drag asked for, to learn the pad's response from what it did.
  float asked_px_ = 0;
  float heading_before_ = 0;
  bool measuring_ = false;
  float yaw_gain_ = 0.15f;
  bool stick_down_ = false;
  int stick_frames_ = 0;    // frames the thumb has pushed since it landed
  int stick_dead_ = 0;      // of those, frames the stick showed no push
  int look_dead_ = 0;       // drags in a row the view did not follow
  bool turned_ = false;
  float pad_width_ = 1280;
  int taps_ = 0;
};

}  // namespace nwbot
