/*
 * Runs the interface of a world through the frame. The frame begins with layout and then touch
 * routing, so hits are tested against current rectangles; fades advance in the animation step; the
 * late step lays out again and builds the draw list from the result. Hit testing and drawing use
 * the same canvas order and the same depth-first walk, so an element later in draw order also wins
 * the press. Labels collected meanwhile are appended after all canvases and dropped when the frame
 * ends.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <set>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace nw {

namespace {

// Depth first, parents before children, earlier siblings before later ones:
// the draw order, so the last element hit is the one on top.
template <class F>
void walk(GameObject& o, F&& f) {
  // Stops the descent as well, so nothing below an inactive object is laid out, hit or drawn.
  if (!o.active_in_hierarchy()) return;
  f(o);
  for (Transform* c : o.transform().children()) walk(c->game_object(), f);
}

// A disabled handler does not hold the press: the climb continues to the nearest parent that has
// an enabled one.
GameObject* handler_of(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    for (auto& c : t->game_object().components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->is_active_and_enabled()) return &t->game_object();
  return nullptr;
}

}  // namespace

UiSystem& ui(World& w) {
  if (UiSystem* s = w.system<UiSystem>()) return *s;
  UiSystem& s = w.add_system<UiSystem>();
  return s;
}

// ------------------------------------------------------------------ canvases

int UiSystem::add_canvas(Canvas* c) {
  // Adding a canvas twice keeps one entry, yet every call uses up an index, so the latest caller
  // gets the highest.
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
  return next_canvas_index_++;
}

void UiSystem::remove_canvas(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

std::vector<Canvas*> UiSystem::sorted_canvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->is_active_and_enabled() && c->is_root()) out.push_back(c);
  // The index breaks ties between equal sort orders: orders 1, 0, 1 with indices 0, 1, 2 come out
  // as indices 1, 0, 2.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    return a->sort_order != b->sort_order ? a->sort_order < b->sort_order : a->order_index() < b->order_index();
  });
  return out;
}

void UiSystem::layout() {
  for (Canvas* c : sorted_canvases()) {
    // The canvas is laid out before its elements, and walk() syncs a parent before its children.
    c->layout();
    walk(c->game_object(), [](GameObject& o) {
      if (RectTransform* rt = o.get_component<RectTransform>().get()) rt->sync();
    });
  }
}

// ------------------------------------------------------------------ pointers

GameObject* UiSystem::element_at(Vec2 p) {
  // Each later match overwrites this, so the last one in draw order remains.
  GameObject* hit = nullptr;
  for (Canvas* c : sorted_canvases())
    walk(c->game_object(), [&](GameObject& o) {
      for (auto& comp : o.components()) {
        auto* t = dynamic_cast<RaycastTarget*>(comp.get());
        if (!t || !t->takes_pointer()) continue;
        RectTransform* rt = o.get_component<RectTransform>().get();
        Vec2 local;
        if (rt && screen_point_to_local_point(*rt, p, &local) && rt->rect().contains(local)) hit = &o;
        // The first component that takes pointers decides for the object; others would be tested
        // against the same rectangle.
        break;
      }
    });
  return hit;
}

GameObject* UiSystem::handler_at(Vec2 p) { return handler_of(element_at(p)); }

bool UiSystem::finger_on_ui(int finger_id) const {
  // Tells where the press landed, not where the finger is now: sliding off an element leaves the
  // answer unchanged until the record is erased.
  auto it = pointers_.find(finger_id);
  return it != pointers_.end() && it->second.on_ui;
}

void UiSystem::deliver(World& w, GameObject& obj, void (PointerHandler::*fn)(const PointerEvent&), const PointerEvent& e) {
  // Handlers are collected first because a callback may change the object's components during the
  // loop. Each is tested again just before its call, so one disabled by an earlier handler is
  // skipped.
  std::vector<std::pair<Component*, PointerHandler*>> targets;
  for (auto& c : obj.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get())) targets.push_back({c.get(), h});
  for (auto& [c, h] : targets)
    if (!c->destroyed() && c->is_active_and_enabled()) w.guarded(*c, [&, h = h] { (h->*fn)(e); });
}

// The object that takes a press keeps the finger: drags and the release go to it wherever the
// finger moves.
void UiSystem::route(World& w) {
  std::set<int> down;
  for (const Touch& t : input(w).touches()) {
    down.insert(t.finger_id);
    PointerEvent e;
    e.finger_id = t.finger_id;
    e.position = t.position;
    e.delta = t.delta_position;
    switch (t.phase) {
      case TouchPhase::Began: {
        GameObject* hit = element_at(t.position);
        GameObject* h = handler_of(hit);
        // The record is filled before the handler runs, so finger_on_ui() already answers for this
        // press inside on_pointer_down.
        Pointer& p = pointers_[t.finger_id];
        p = Pointer{};
        p.pressed = Ref<GameObject>(h);
        p.press_position = t.position;
        // Set from the element, not the handler, so a press on a plain panel without any handler
        // still counts as on the interface.
        p.on_ui = hit != nullptr;
        if (h) {
          e.press_position = t.position;
          e.pressed = h;
          e.hovered = hit;
          deliver(w, *h, &PointerHandler::on_pointer_down, e);
        }
        break;
      }
      case TouchPhase::Moved: {
        auto it = pointers_.find(t.finger_id);
        if (it == pointers_.end()) break;
        if (GameObject* h = it->second.pressed.get()) {
          e.press_position = it->second.press_position;
          e.pressed = h;
          deliver(w, *h, &PointerHandler::on_drag, e);
        }
        break;
      }
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: {
        auto it = pointers_.find(t.finger_id);
        if (it == pointers_.end()) break;
        // Copied and erased before delivery, so handlers of the release no longer find the finger
        // in pointers_.
        Pointer p = it->second;
        pointers_.erase(it);
        GameObject* h = p.pressed.get();
        if (!h) break;
        e.press_position = p.press_position;
        e.pressed = h;
        e.hovered = element_at(t.position);
        // The release is delivered before the click and may destroy the object, which is why
        // `pressed` is read again below. A canceled touch gets the release only.
        deliver(w, *h, &PointerHandler::on_pointer_up, e);
        // A click is a release over the object that took the press.
        if (t.phase == TouchPhase::Ended && p.pressed.get() && handler_of(e.hovered) == h)
          deliver(w, *h, &PointerHandler::on_pointer_click, e);
        break;
      }
    }
  }
  // Forgets fingers missing from this frame's touches; their objects receive no release.
  for (auto it = pointers_.begin(); it != pointers_.end();) it = down.count(it->first) ? std::next(it) : pointers_.erase(it);
}

void UiSystem::begin_frame(World& w) {
  layout();
  route(w);
}

// ------------------------------------------------------------------ fades

void UiSystem::track_fade(Graphic* g) {
  // The life test matters because a new graphic can have the address of a dead one; the stale
  // entry must not block it.
  for (auto& f : fades_)
    if (f.graphic == g && *f.life) return;
  fades_.push_back({g, g->life()});
}

void UiSystem::animate(World& w, float dt) {
  float real_dt = w.time().unscaled_delta();
  // The count is fixed and entries are reached by index because advancing a fade may append to
  // fades_. An entry added that way first advances next frame.
  size_t n = fades_.size();
  for (size_t i = 0; i < n; ++i)
    if (*fades_[i].life) fades_[i].graphic->advance_fade(dt, real_dt);
  // Life is tested first, so fading() is not called on a destroyed graphic.
  fades_.erase(std::remove_if(fades_.begin(), fades_.end(), [](const Fade& f) { return !*f.life || !f.graphic->fading(); }),
               fades_.end());
}

// ------------------------------------------------------------------ drawing

void UiSystem::label(UiRect rect, std::string text, float font_size, Color color, UiHAlign h, UiVAlign v) {
  UiDrawItem it;
  it.kind = UiDrawItem::Kind::Text;
  it.rect = rect;
  it.text = std::move(text);
  it.font_size = font_size;
  it.color = color;
  it.h_align = h;
  it.v_align = v;
  labels_.push_back(std::move(it));
}

UiDrawList UiSystem::build_draw_list() {
  UiDrawList out;
  for (Canvas* c : sorted_canvases())
    walk(c->game_object(), [&](GameObject& o) {
      RectTransform* rt = o.get_component<RectTransform>().get();
      if (!rt) return;
      Button* button = o.get_component<Button>().get();
      for (auto& comp : o.components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (!g || !g->is_active_and_enabled()) continue;
        Color col = g->color;
        col.a = g->shown_alpha();
        UiDrawItem it;
        if (auto* img = dynamic_cast<Image*>(g)) {
          if (button) {
            // The tint of a button on the same object multiplies its images, not its texts: alpha
            // 0.8 under a tint alpha of 0.5 shows as 0.4.
            Color t = button->tint();
            col = {col.r * t.r, col.g * t.g, col.b * t.b, col.a * t.a};
          }
          it.kind = UiDrawItem::Kind::Quad;
          it.picture = img->picture.shared();
          it.picture_id = img->picture ? img->picture->id : 0;
          it.uv = img->uv;
        } else if (auto* txt = dynamic_cast<Text*>(g)) {
          if (txt->text.empty()) continue;
          it.kind = UiDrawItem::Kind::Text;
          it.text = txt->text;
          // Follows the object's vertical scale: size 20 at scale 1.5 becomes 30 pixels.
          it.font_size = static_cast<float>(txt->font_size) * o.transform().lossy_scale().y;
          it.h_align = txt->h_align();
          it.v_align = txt->v_align();
          it.wrap = txt->wrap;
        } else {
          continue;
        }
        // Tested after the tint, so a fully transparent tint also drops the image.
        if (col.a <= 0) continue;
        it.rect = rt->screen_rect();
        if (it.rect.w <= 0 || it.rect.h <= 0) continue;
        it.color = col;
        out.push_back(std::move(it));
      }
    });
  // Copied rather than moved, so a further build in the same frame still includes the labels.
  out.insert(out.end(), labels_.begin(), labels_.end());
  return out;
}

void UiSystem::late_frame(World& w) {
  layout();
  list_ = build_draw_list();
}

// A label must be added before late_frame() to appear in that frame's list_.
void UiSystem::end_frame(World&) { labels_.clear(); }

// ------------------------------------------------------------------ bindings

std::vector<std::string> UiSystem::check_bindings(World& w, const std::string& where) {
  std::vector<std::string> all;
  for (GameObject* o : w.objects()) {
    for (Button* b : o->get_components<Button>())
      for (auto& p : b->check_bindings(where)) all.push_back(p);
    for (Slider* s : o->get_components<Slider>())
      for (auto& p : s->check_bindings(where)) all.push_back(p);
  }
  return all;
}

void UiSystem::scene_loaded(World& w) {
  // Hidden panels' buttons have not woken yet; check them now, while the scene is new.
  std::string where = ui_scene_file(w);
  // Widgets that have already checked their bindings are passed over, unlike in check_bindings(),
  // which checks all of them again.
  for (GameObject* o : w.objects()) {
    for (Button* b : o->get_components<Button>())
      if (!b->bindings_checked()) b->check_bindings(where);
    for (Slider* s : o->get_components<Slider>())
      if (!s->bindings_checked()) s->check_bindings(where);
  }
}

}  // namespace nw
