/*
 * Turns window, mouse, touch and keyboard events into finger and back-key calls on the world.
 * `poll` empties the event queue, keeping the held-button and held-key flags up to date, and then
 * runs `drive_joystick` once so the keys act as a finger on the on-screen stick. Fingers and the
 * back key go through four small methods that feed the world first and then the recorder, if one
 * is set. The `*_down_` flags pair each mouse or stick press with one release of the same id.
 */
#include "app/desktop_input.h"

#include <SDL.h>

#include "app/ui_bridge.h"
#include "platform/ads/touch_routing.h"
#include "platform/input/input.h"
#include "platform/render/render.h"

namespace nw {

namespace {
// These ids must differ so the mouse, the stick and the look pad can be held at once. Real touches
// start at 100, clear of all three.
constexpr int kMouseFinger = 0;
constexpr int kStickFinger = 50;
constexpr int kLookFinger = 51;
constexpr int kTouchBase = 100;
}  // namespace

// Scales first, then flips: at scale 2 and a drawable height of 1440, a y of 100 becomes 1440 -
// 200 = 1240.
Vec2 DesktopInput::to_screen(float x, float y) const {
  float s = window_.pixel_scale();
  gfx::Size d = window_.drawable_size();
  return {x * s, static_cast<float>(d.height) - y * s};
}

void DesktopInput::down(int id, Vec2 p) {
  route_finger_down(world_, id, p);
  if (rec_) rec_->down(id, p);
}
void DesktopInput::move(int id, Vec2 p) {
  route_finger_move(world_, id, p);
  if (rec_) rec_->move(id, p);
}
void DesktopInput::up(int id) {
  route_finger_up(world_, id);
  if (rec_) rec_->up(id);
}
void DesktopInput::back() {
  input(world_).key_down(Key::Back);
  if (rec_) rec_->back();
}

// Leaving the foreground opens the options panel, as pressing its button would.
void DesktopInput::pause_for_focus_loss() {
  // A time scale of 0 means the game already stands still, so the button is not pressed again.
  if (world_.time().scale() == 0) return;
  const TypeInfo* t = world_.types().find("PressOptionButton");
  if (!t) return;
  for (GameObject* o : world_.objects()) {
    if (!o->active_in_hierarchy()) continue;
    if (Component* c = o->get_component(*t); c && c->enabled()) {
      world_.call_operation(*c, "clickOption");
      // This call bypasses the finger methods, so it has to be recorded here, by object path.
      if (rec_) rec_->call(o->path(), "clickOption");
      return;
    }
  }
}

void DesktopInput::drive_joystick() {
  bool any = keys_[0] || keys_[1] || keys_[2] || keys_[3];
  UiRect r;
  if (!any) {
    if (stick_down_) up(kStickFinger);
    stick_down_ = false;
    return;
  }
  if (!stick_down_) {
    if (!find_control_rect(world_, "NewJoystickScript", r)) return;
    // The finger lands on the centre and only moves on the next poll, so the stick sees a press
    // before a drag.
    stick_centre_ = r.center();
    down(kStickFinger, stick_centre_);
    stick_down_ = true;
    return;
  }
  if (!find_control_rect(world_, "NewJoystickScript", r)) return;
  Vec2 d{(keys_[3] ? 1.0f : 0.0f) - (keys_[2] ? 1.0f : 0.0f), (keys_[0] ? 1.0f : 0.0f) - (keys_[1] ? 1.0f : 0.0f)};
  // Normalizing keeps diagonals as long as straight pushes: right and forward on a stick 200 wide
  // give about (70.7, 70.7), still 100 from the centre.
  d = d.normalized() * (r.w * 0.5f);
  move(kStickFinger, stick_centre_ + d);
}

void DesktopInput::poll(float dt) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches; the finger cases below handle those, so
        // taking them here would count a touch twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT) {
          left_down_ = true;
          down(kMouseFinger, to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
          UiRect r;
          if (find_control_rect(world_, "TouchPad", r)) {
            right_down_ = true;
            look_pos_ = r.center();
            down(kLookFinger, look_pos_);
            SDL_SetRelativeMouseMode(SDL_TRUE);
          }
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (left_down_) move(kMouseFinger, to_screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        if (right_down_) {
          float s = window_.pixel_scale();
          look_pos_ += Vec2{e.motion.xrel * s, -e.motion.yrel * s};
          move(kLookFinger, look_pos_);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT && left_down_) {
          left_down_ = false;
          up(kMouseFinger);
        } else if (e.button.button == SDL_BUTTON_RIGHT && right_down_) {
          right_down_ = false;
          up(kLookFinger);
          SDL_SetRelativeMouseMode(SDL_FALSE);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        gfx::Size d = window_.drawable_size();
        // SDL gives touch positions as fractions of the window, so they are multiplied by the
        // pixel size directly, without `pixel_scale`.
        Vec2 p{e.tfinger.x * d.width, (1.0f - e.tfinger.y) * d.height};
        int id = kTouchBase + static_cast<int>(e.tfinger.fingerId % 1000);
        if (e.type == SDL_FINGERDOWN) down(id, p);
        else if (e.type == SDL_FINGERMOTION) move(id, p);
        else up(id);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool on = e.type == SDL_KEYDOWN;
        SDL_Keycode k = e.key.keysym.sym;
        if (on && !e.key.repeat) {
          if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) back();
          if (k == SDLK_F3) overlay_toggled_ = true;
          if (k == SDLK_F11) window_.set_fullscreen(!window_.fullscreen());
        }
        if (k == SDLK_w || k == SDLK_UP) keys_[0] = on;
        if (k == SDLK_s || k == SDLK_DOWN) keys_[1] = on;
        if (k == SDLK_a || k == SDLK_LEFT) keys_[2] = on;
        if (k == SDLK_d || k == SDLK_RIGHT) keys_[3] = on;
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pause_for_focus_loss();
        break;
      case SDL_APP_WILLENTERBACKGROUND: pause_for_focus_loss(); break;
      default: break;
    }
  }
  // Runs after the queue is empty, so the stick follows the final key state, even when no event
  // arrived.
  drive_joystick();
}

}  // namespace nw
