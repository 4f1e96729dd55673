// A screen canvas: the root of a tree of interface elements, scaled from a
// reference resolution to the screen like a "scale with screen size" canvas.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_draw_list.h"

namespace nw {

class Canvas : public Component {
  NW_TYPE(Canvas, Component)
 public:
  Vec2 reference_resolution{1280, 720};
  // 0 follows the screen's width, 1 its height, between them a blend of both.
  float match = 0.5f;
  // Canvases draw in this order (then in the order they were shown); higher is on top.
  int sort_order = 0;
  // Off: one canvas unit is one screen pixel.
  bool scale_with_screen = true;

  void describe(Describe& d) override;
  void on_enable() override;
  void on_disable() override;

  // Screen pixels per canvas unit.
  float scale_factor() const;
  // The screen in canvas units.
  Vec2 size() const;
  // The canvas's rectangle relative to its centre, in canvas units.
  UiRect local_rect() const;
  // A canvas inside another canvas is only a part of it.
  bool is_root() const;
  // Puts the canvas object over the screen: centred, scaled by the factor.
  void layout();
  int order_index() const { return order_index_; }

 private:
  int order_index_ = 0;
};

}  // namespace nw
