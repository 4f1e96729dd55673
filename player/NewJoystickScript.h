// The on-screen walking stick: a background image with the knob as its first
// child. The finger that pressed it sets the deflection `inputDir` (x right,
// y forward, never longer than 1) for as long as it stays down, wherever it
// wanders; lifting it centres the stick at once.
#pragma once

#include "platform/core/core.h"
#include "platform/ui/ui.h"

class NewJoystickScript : public nw::Behaviour, public nw::PointerHandler {
  NW_TYPE(NewJoystickScript, nw::Behaviour)

  nw::Ref<nw::Image> bgImage;
  nw::Ref<nw::Image> joystickImage;
  // Read every frame by the controller.
  nw::Vec2 inputDir;
  // At full deflection the knob sits 1/offset of the background's size from its centre.
  float offset = 0;

  void describe(nw::Describe& d) override;
  void start() override;

  // The interface's press, drag and release of the finger that pressed the stick.
  void on_pointer_down(const nw::PointerEvent& e) override;
  void on_drag(const nw::PointerEvent& e) override;
  void on_pointer_up(const nw::PointerEvent& e) override;

  virtual void OnDrag(nw::Vec2 screen_position);
  virtual void OnPointerDown(nw::Vec2 screen_position);
  virtual void OnPointerUp();
  virtual void resetJoystick();
};
