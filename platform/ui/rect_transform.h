// Rectangles of the interface, laid out from their parent's rectangle.
//
// Units: inside a canvas one unit is one reference pixel of the canvas; the
// canvas object itself sits on the screen so that world space is screen pixels
// (origin bottom-left, y up). The object's Transform stays the hierarchy and
// holds the truth about where the pivot is: its local position is the pivot's
// place in the parent's space (relative to the parent's pivot). The anchored
// position is that place measured from the anchors, so scripts may move an
// element either way and both views agree.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_draw_list.h"

namespace nw {

class Canvas;

class RectTransform : public Component {
  NW_TYPE(RectTransform, Component)
 public:
  Vec2 anchor_min{0.5f, 0.5f};  // fractions of the parent's rectangle
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};       // fraction of the own rectangle
  Vec2 size_delta{100, 100};    // size beyond the anchors' span

  void describe(Describe& d) override;
  void awake() override;

  Vec2 anchored_position() const;
  void set_anchored_position(Vec2 p);
  // The rectangle in the object's own space, relative to its pivot.
  UiRect rect() const;
  Vec2 size() const { UiRect r = rect(); return {r.w, r.h}; }
  // The rectangle's bounding box on the screen, in pixels.
  UiRect screen_rect() const;
  // The screen canvas this rectangle is under, or nullptr.
  Canvas* canvas() const;

  // Brings the anchored position and the transform into agreement: a transform
  // moved since the last look wins; otherwise the anchored position is placed
  // again (the parent may have changed size).
  void sync() const;

 private:
  Vec2 anchor_reference() const;
  mutable Vec2 anchored_{};
  mutable uint64_t synced_version_ = 0;
  mutable bool placed_ = false;
};

// The point of the screen (pixels, bottom-left origin) in the rectangle's own
// space, relative to its pivot. False when the rectangle is not on a screen
// canvas or is scaled to nothing.
bool screen_point_to_local_point(const RectTransform& rect, Vec2 screen_point, Vec2* local);

// A rectangle of `obj`'s own space, relative to its origin: the canvas's, the
// RectTransform's, or — for a plain object inside a canvas — its parent's, moved.
UiRect ui_rect_of(const GameObject& obj);

}  // namespace nw
