// The interface module in the frame: pointer routing after input, cross-fades
// in game (or real) time, and the draw list for the renderer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/system.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_draw_list.h"

namespace nw {

class Canvas;
class GameObject;
class Graphic;
class World;

class UiSystem : public System {
 public:
  // After input (-100), before everything else that reads touches.
  int order() const override { return -50; }
  void begin_frame(World& w) override;
  void animate(World& w, float dt) override;
  void late_frame(World& w) override;
  void end_frame(World& w) override;
  void scene_loaded(World& w) override;

  // A text drawn over everything for this frame only; rectangle in screen pixels.
  void label(UiRect rect, std::string text, float font_size = 18, Color color = {1, 1, 1, 1},
             UiHAlign h = UiHAlign::Left, UiVAlign v = UiVAlign::Top);
  // This frame's draw list, made after the late tick.
  const UiDrawList& draw_list() const { return list_; }
  // The draw list as things stand now.
  UiDrawList build_draw_list();

  // The topmost element that takes pointers at a screen point, or nullptr.
  GameObject* element_at(Vec2 screen_point);
  // The object that would take a press at a screen point: the element or the
  // first of its parents with a pointer handler; nullptr when none.
  GameObject* handler_at(Vec2 screen_point);
  // Whether the finger's press landed on an interface element.
  bool finger_on_ui(int finger_id) const;
  // Checks every button's and slider's calls in the world (logged once each); the problems found.
  std::vector<std::string> check_bindings(World& w, const std::string& where = {});

  // Engine side.
  int add_canvas(Canvas* c);
  void remove_canvas(Canvas* c);
  void track_fade(Graphic* g);

 private:
  struct Pointer {
    Ref<GameObject> pressed;
    Vec2 press_position;
    bool on_ui = false;
  };
  struct Fade {
    Graphic* graphic;
    Life life;
  };
  std::vector<Canvas*> sorted_canvases() const;
  void layout();
  void route(World& w);
  void deliver(World& w, GameObject& obj, void (PointerHandler::*fn)(const PointerEvent&), const PointerEvent& e);

  std::vector<Canvas*> canvases_;
  int next_canvas_index_ = 0;
  std::map<int, Pointer> pointers_;
  std::vector<Fade> fades_;
  UiDrawList labels_;
  UiDrawList list_;
};

// The world's interface module; created on first use.
UiSystem& ui(World& w);

}  // namespace nw
