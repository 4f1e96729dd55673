/*
 * Maps the screen onto canvas units and lays the canvas object over the screen. Everything rests
 * on scale_factor(): size() divides the screen by it, local_rect() centres that size on the
 * origin, and layout() writes it as the object's scale. Enabling registers the canvas and lays it
 * out at once.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace nw {

void Canvas::describe(Describe& d) {
  Super::describe(d);
  d.field("reference_resolution", reference_resolution).field("match", match).field("sort_order", sort_order);
  d.field("scale_with_screen", scale_with_screen);
}

void Canvas::on_enable() {
  order_index_ = ui(world()).add_canvas(this);
  layout();
}

void Canvas::on_disable() { ui(world()).remove_canvas(this); }

float Canvas::scale_factor() const {
  if (!scale_with_screen) return 1;
  Vec2 s = input(world()).screen_size();
  Vec2 r = reference_resolution;
  // A zero or negative size has no usable ratio or logarithm, so the scale falls back to 1.
  if (s.x <= 0 || s.y <= 0 || r.x <= 0 || r.y <= 0) return 1;
  // Blending logarithms lets opposite ratios cancel: 2560x360 against 1280x720 gives 1 and -1, so
  // match 0.5 yields 2^0 = 1.
  float lw = std::log2(s.x / r.x), lh = std::log2(s.y / r.y);
  return std::exp2(lerp(lw, lh, clamp01(match)));
}

Vec2 Canvas::size() const {
  Vec2 s = input(world()).screen_size();
  if (s.x <= 0 || s.y <= 0) return reference_resolution;
  float f = scale_factor();
  return {s.x / f, s.y / f};
}

UiRect Canvas::local_rect() const {
  Vec2 s = size();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

bool Canvas::is_root() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->game_object().get_component<Canvas>()) return false;
  return true;
}

void Canvas::layout() {
  if (!is_root()) return;
  Vec2 s = input(world()).screen_size();
  float f = scale_factor();
  Transform& t = transform();
  Vec3 centre{s.x * 0.5f, s.y * 0.5f, 0};
  // Each setter runs only on a difference, so a canvas already in place leaves its transform
  // untouched.
  if (!(t.position() == centre)) t.set_position(centre);
  if (!(t.local_scale() == Vec3{f, f, f})) t.set_local_scale({f, f, f});
  if (!(t.rotation() == Quat::identity())) t.set_rotation(Quat::identity());
}

}  // namespace nw
