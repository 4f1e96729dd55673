// A stage for interface tests: a 1280 x 720 screen with one canvas, elements
// placed in canvas units, fingers that go down, move and lift, and a script that
// notes every pointer event it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "tests/support/world_helpers.h"
#include "tests/ui/world_teardown.h"

namespace nw::test {

inline std::vector<std::string>& pointer_trace() {
  static std::vector<std::string> t;
  return t;
}

class PointerLog : public Behaviour, public PointerHandler {
  NW_TYPE(PointerLog, Behaviour)
 public:
  Vec2 last_local;
  void on_pointer_down(const PointerEvent& e) override { note("down", e); }
  void on_drag(const PointerEvent& e) override { note("drag", e); }
  void on_pointer_up(const PointerEvent& e) override { note("up", e); }
  void on_pointer_click(const PointerEvent& e) override { note("click", e); }

 private:
  void note(const char* what, const PointerEvent& e) {
    pointer_trace().push_back(game_object().name() + "." + what);
    if (auto rt = get_component<RectTransform>()) screen_point_to_local_point(*rt, e.position, &last_local);
  }
};

// Operations for buttons and sliders to call.
class Receiver : public Behaviour {
  NW_TYPE(Receiver, Behaviour)
 public:
  int plays = 0;
  int clips = 0;
  std::vector<float> values;
  void describe(Describe& d) override {
    d.op("clickPlay", &Receiver::clickPlay);
    d.op("playClip", &Receiver::playClip);
    d.op("DragSlider", &Receiver::DragSlider);
  }
  void clickPlay() { ++plays; }
  void playClip(int n) { clips += n; }
  void DragSlider(float v) { values.push_back(v); }
};

struct UiStage : ::testing::Test {
  UiStage() {
    pointer_trace().clear();
    register_ui(w);
    w.types().add<PointerLog>();
    w.types().add<Receiver>();
    canvas_obj = &w.create("Canvas");
    canvas = &canvas_obj->add_component<Canvas>();
  }
  ~UiStage() override { take_down(w); }
  // An image centred at `at` (canvas units from the canvas centre), `size` big.
  GameObject& image(const std::string& name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = w.create(name, &(parent ? *parent : *canvas_obj).transform());
    auto& rt = o.add_component<RectTransform>();
    rt.size_delta = size;
    rt.set_anchored_position(at);
    o.add_component<Image>();
    return o;
  }
  void down(int id, Vec2 p) { input(w).finger_down(id, p), w.frame(0.02f); }
  void move(int id, Vec2 p) { input(w).finger_move(id, p), w.frame(0.02f); }
  void up(int id) { input(w).finger_up(id), w.frame(0.02f); }
  void tap(Vec2 p) { down(7, p), up(7); }
  std::vector<std::string>& trace() { return pointer_trace(); }

  World w;
  GameObject* canvas_obj = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace nw::test
