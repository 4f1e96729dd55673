/*
 * Computes rectangles from the parent's and keeps each element's anchored position in step with
 * its transform's local position. A rectangle asks its parent's, and so on up to a root canvas or
 * an object with no parent; no rectangle is cached, so a resized canvas shows at the next call.
 * sync() picks the position that wins by comparing the transform's version with the one last
 * stored, so code here that moves the transform must store the version afterwards.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace nw {

void RectTransform::describe(Describe& d) {
  Super::describe(d);
  d.field("anchor_min", anchor_min).field("anchor_max", anchor_max).field("pivot", pivot).field("size_delta", size_delta);
  d.field("anchored_position", anchored_);
}

void RectTransform::awake() { sync(); }

UiRect ui_rect_of(const GameObject& obj) {
  Canvas* c = obj.get_component<Canvas>().get();
  if (c && c->is_root()) return c->local_rect();
  if (RectTransform* rt = obj.get_component<RectTransform>().get()) return rt->rect();
  Transform* p = obj.transform().parent();
  if (!p) return {};
  // A plain object inside a canvas is a container as large as its parent.
  UiRect r = ui_rect_of(p->game_object());
  // Restates the parent's rectangle relative to this object: a left edge at -640 with the object
  // at 100 becomes -740.
  Vec3 lp = obj.transform().local_position();
  r.x -= lp.x;
  r.y -= lp.y;
  return r;
}

static UiRect parent_rect(const Transform& t) {
  Transform* p = t.parent();
  return p ? ui_rect_of(p->game_object()) : UiRect{};
}

UiRect RectTransform::rect() const {
  Canvas* c = game_object().get_component<Canvas>().get();
  if (c && c->is_root()) return c->local_rect();
  UiRect pr = parent_rect(transform());
  // Anchors apart take a share of the parent: width 400, anchors 0 and 1 and size_delta -20 give
  // 380. With equal anchors the size is size_delta alone.
  Vec2 size{pr.w * (anchor_max.x - anchor_min.x) + size_delta.x, pr.h * (anchor_max.y - anchor_min.y) + size_delta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchor_reference() const {
  UiRect pr = parent_rect(transform());
  // The pivot picks a point between the anchors: parent x -200, width 400, anchors 0 and 0.5,
  // pivot 0.5 give -200 + 400 * 0.25 = -100.
  return {pr.x + pr.w * lerp(anchor_min.x, anchor_max.x, pivot.x), pr.y + pr.h * lerp(anchor_min.y, anchor_max.y, pivot.y)};
}

void RectTransform::sync() const {
  Canvas* c = game_object().get_component<Canvas>().get();
  if (c && c->is_root()) return;  // the canvas places itself on the screen
  Transform& t = transform();
  Vec2 ref = anchor_reference();
  Vec3 lp = t.local_position();
  if (!placed_) {
    // First look: an anchored position given by the scene places the object;
    // else a position given to the object itself stands and the anchored one
    // follows; with neither, the object sits on its anchors.
    placed_ = true;
    // Exactly (0, 0) counts as not given, for either position.
    bool has_anchored = anchored_.x != 0 || anchored_.y != 0;
    bool has_position = lp.x != 0 || lp.y != 0;
    if (!has_anchored && has_position) anchored_ = {lp.x - ref.x, lp.y - ref.y};
    else t.set_local_position({ref.x + anchored_.x, ref.y + anchored_.y, lp.z});
  } else if (t.version() != synced_version_) {
    // The transform moved, so the anchored position follows: reference 50 and local x 80 give 30.
    anchored_ = {lp.x - ref.x, lp.y - ref.y};
  } else {
    // The reference may have shifted with the parent: from 50 to 60, an anchored 30 moves local x
    // from 80 to 90.
    Vec2 want = ref + anchored_;
    if (want.x != lp.x || want.y != lp.y) t.set_local_position({want.x, want.y, lp.z});
  }
  // Read after the writes above, or the next sync would take them for a move made by a script.
  synced_version_ = t.version();
}

Vec2 RectTransform::anchored_position() const {
  sync();
  return anchored_;
}

void RectTransform::set_anchored_position(Vec2 p) {
  // Counts as the first look, so sync() no longer chooses between the scene's two positions.
  placed_ = true;
  anchored_ = p;
  Transform& t = transform();
  Vec2 ref = anchor_reference();
  t.set_local_position({ref.x + p.x, ref.y + p.y, t.local_position().z});
  synced_version_ = t.version();
}

UiRect RectTransform::screen_rect() const {
  UiRect r = rect();
  const Transform& t = transform();
  // All four corners are needed, since under rotation any of them can be the outermost.
  Vec3 c[4] = {t.transform_point({r.x, r.y, 0}), t.transform_point({r.x + r.w, r.y, 0}),
               t.transform_point({r.x, r.y + r.h, 0}), t.transform_point({r.x + r.w, r.y + r.h, 0})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->game_object().get_component<Canvas>().get()) found = c;
  return found;
}

bool screen_point_to_local_point(const RectTransform& rect, Vec2 screen_point, Vec2* local) {
  if (!rect.canvas()) return false;
  Vec3 l = rect.transform().inverse_transform_point({screen_point.x, screen_point.y, 0});
  // On a non-finite result the caller's point is left unwritten.
  if (!std::isfinite(l.x) || !std::isfinite(l.y)) return false;
  *local = {l.x, l.y};
  return true;
}

}  // namespace nw
