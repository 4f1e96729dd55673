// Desktop input: the mouse is a finger, touch screens give real fingers,
// Escape (and Android back) is the back key, and WASD/arrows and mouse-look
// with the right button drive the on-screen joystick and the look pad through
// virtual fingers, so every script sees exactly what a phone would send.
// Sessions can be recorded for replay.
#pragma once

#include <fstream>
#include <map>
#include <string>

#include "app/session_record.h"
#include "platform/core/core.h"

namespace nw {

namespace gfx {
class Window;
}

class DesktopInput {
 public:
  DesktopInput(World& w, gfx::Window& window) : world_(w), window_(window) {}
  // Reads every pending window event and feeds this frame's input.
  void poll(float dt);
  bool quit() const { return quit_; }
  bool toggle_overlay() {
    bool t = overlay_toggled_;
    overlay_toggled_ = false;
    return t;
  }
  // Everything fed to the game from now on also goes to `r`.
  void record_into(SessionRecorder* r) { rec_ = r; }

 private:
  Vec2 to_screen(float x, float y) const;  // window units, y down -> pixels, y up
  void down(int id, Vec2 p);
  void move(int id, Vec2 p);
  void up(int id);
  void back();
  void pause_for_focus_loss();
  void drive_joystick();

  World& world_;
  gfx::Window& window_;
  bool quit_ = false, overlay_toggled_ = false;
  bool left_down_ = false, right_down_ = false;
  bool keys_[4] = {};  // forward, back, left, right
  bool stick_down_ = false;
  Vec2 stick_centre_, look_pos_;
  SessionRecorder* rec_ = nullptr;
};

}  // namespace nw
