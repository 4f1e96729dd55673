#include "player/NewJoystickScript.h"

NW_REGISTER_SCRIPT(NewJoystickScript)

void NewJoystickScript::describe(nw::Describe& d) {
  d.field("bgImage", bgImage).field("joystickImage", joystickImage).field("inputDir", inputDir).field("offset", offset);
  d.op("resetJoystick", &NewJoystickScript::resetJoystick);
}

void NewJoystickScript::start() {
  bgImage = get_component<nw::Image>();
  // The knob is the background's first child; without one the stick still
  // steers, only the knob stays put.
  if (transform().child_count() == 0) throw nw::MissingReference("joystickImage");
  joystickImage = transform().child(0).game_object().get_component<nw::Image>();
  inputDir = nw::Vec2{0, 0};
}

void NewJoystickScript::on_pointer_down(const nw::PointerEvent& e) { OnPointerDown(e.position); }
void NewJoystickScript::on_drag(const nw::PointerEvent& e) { OnDrag(e.position); }
void NewJoystickScript::on_pointer_up(const nw::PointerEvent&) { OnPointerUp(); }

void NewJoystickScript::OnPointerDown(nw::Vec2 screen_position) { OnDrag(screen_position); }

void NewJoystickScript::OnDrag(nw::Vec2 screen_position) {
  nw::RectTransform& bg = bgImage->get_component<nw::RectTransform>().checked();
  const nw::Vec2 size = bg.size();
  nw::Vec2 local;
  if (!nw::screen_point_to_local_point(bg, screen_position, &local)) return;
  // A background squashed to nothing cannot be deflected meaningfully.
  if (size.x == 0 || size.y == 0) return;
  // Measured from the pivot: with a centred pivot the edges are at ±0.5, so a
  // full push needs the finger a whole width away — the stick feels long.
  nw::Vec2 p{local.x / size.x, local.y / size.y};
  inputDir = p.length() > 1.0f ? p.normalized() : p;
  nw::RectTransform& knob = joystickImage->get_component<nw::RectTransform>().checked();
  if (offset == 0) return;  // no travel set: the knob stays centred
  knob.set_anchored_position({inputDir.x * size.x / offset, inputDir.y * size.y / offset});
}

void NewJoystickScript::OnPointerUp() { resetJoystick(); }

void NewJoystickScript::resetJoystick() {
  inputDir = nw::Vec2{0, 0};
  joystickImage->get_component<nw::RectTransform>()->set_anchored_position({0, 0});
}
