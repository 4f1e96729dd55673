#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/touch/touch_controls.h"
#include "platform/ui/ui.h"
#include "tests/support/world_helpers.h"
#include "tests/ui/world_teardown.h"

using namespace nw;

namespace {

// The look pad covers the right half of the screen; a button sits in its top-right corner.
struct LookPad : ::testing::Test {
  LookPad() {
    register_ui(w);
    register_touch(w);
    GameObject& canvas = w.create("Canvas");
    canvas.add_component<Canvas>();
    GameObject& swipe = w.create("Swipe", &canvas.transform());
    auto& rt = swipe.add_component<RectTransform>();
    rt.anchor_min = {0.5f, 0};
    rt.anchor_max = {1, 1};
    rt.size_delta = {0, 0};
    pad = &swipe.add_component<TouchPad>();
    GameObject& options = w.create("OptionButton", &canvas.transform());
    auto& ort = options.add_component<RectTransform>();
    ort.anchor_min = ort.anchor_max = {1, 1};
    ort.size_delta = {100, 100};
    ort.set_anchored_position({-60, -60});
    options.add_component<Image>();
    options.add_component<Button>();
  }
  ~LookPad() override { nw::test::take_down(w); }
  // Drags finger `id` by `step` screen pixels per frame for `frames` frames of `dt`.
  void drag(int id, Vec2& at, Vec2 step, int frames, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) {
      at += step;
      input(w).finger_move(id, at);
      w.frame(dt);
    }
  }
  World w;
  TouchPad* pad = nullptr;
};

TEST_F(LookPad, AxesFollowADragAndReadZeroWhenTheFingerRests) {
  struct Case {
    Vec2 screen;
    float dt;
    Vec2 step;  // screen pixels per frame
  } cases[] = {
      {{1280, 720}, 0.02f, {20, 10}},    // 1000 x 500 pixels a second
      {{1280, 720}, 0.01f, {10, 5}},     // the same speed at twice the frame rate
      {{1920, 1080}, 0.02f, {30, 15}},   // the same speed in canvas units on a bigger screen
  };
  for (auto& c : cases) {
    input(w).set_screen_size(c.screen);
    Vec2 at{c.screen.x * 0.75f, c.screen.y * 0.5f};
    input(w).finger_down(1, at);
    w.frame(c.dt);
    EXPECT_TRUE(pad->touching());
    EXPECT_EQ(pad->axis("Horizontal"), 0);  // landing is not dragging
    drag(1, at, c.step, 3, c.dt);
    EXPECT_NEAR(pad->axis("Horizontal"), 0.2, 1e-3) << c.screen.x << " at " << c.dt;
    EXPECT_NEAR(pad->axis("Vertical"), 0.1, 1e-3);
    EXPECT_NEAR(touch_axis(w, "Horizontal"), 0.2, 1e-3);
    w.frame(c.dt);  // the finger rests
    EXPECT_EQ(pad->axis("Horizontal"), 0);
    EXPECT_EQ(touch_axis(w, "Vertical"), 0);
    drag(1, at, {-c.step.x, 0}, 1, c.dt);
    EXPECT_NEAR(touch_axis(w, "Horizontal"), -0.2, 1e-3);
    input(w).finger_up(1);
    w.frame(c.dt);
    EXPECT_FALSE(pad->touching());
    EXPECT_EQ(touch_axis(w, "Horizontal"), 0);
    w.frame(c.dt);
  }
}

TEST_F(LookPad, FingersThatBeganElsewhereAreIgnored) {
  // Began on the left half (the joystick's side), then dragged over the pad.
  Vec2 left{300, 360};
  input(w).finger_down(4, left);
  w.frame(0.02f);
  drag(4, left, {200, 0}, 3);
  EXPECT_FALSE(pad->touching());
  EXPECT_EQ(touch_axis(w, "Horizontal"), 0);
  // Began on the options button, which lies over the pad.
  Vec2 button{1220, 660};
  input(w).finger_down(5, button);
  w.frame(0.02f);
  drag(5, button, {-20, -20}, 2);
  EXPECT_EQ(touch_axis(w, "Horizontal"), 0);
  // Meanwhile a finger that lands on the pad is its own, and only it counts.
  Vec2 on_pad{900, 300};
  input(w).finger_down(6, on_pad);
  w.frame(0.02f);
  drag(6, on_pad, {0, 20}, 1);
  EXPECT_EQ(pad->finger(), 6);
  EXPECT_NEAR(touch_axis(w, "Vertical"), 0.2, 1e-3);
  EXPECT_EQ(touch_axis(w, "Horizontal"), 0);
}

TEST_F(LookPad, HidingThePadLetsItsFingerGo) {
  Vec2 at{900, 300};
  input(w).finger_down(1, at);
  w.frame(0.02f);
  pad->game_object().set_active(false);
  drag(1, at, {20, 0}, 1);
  EXPECT_EQ(pad->axis("Horizontal"), 0);
  pad->game_object().set_active(true);
  drag(1, at, {20, 0}, 1);
  EXPECT_FALSE(pad->touching());
  EXPECT_EQ(pad->axis("Horizontal"), 0);
}

TEST_F(LookPad, UnknownAxisNamesAreReportedOnce) {
  EXPECT_EQ(touch_axis(w, "horizontal"), 0);
  EXPECT_EQ(touch_axis(w, "horizontal"), 0);
  EXPECT_EQ(pad->axis("Mouse X"), 0);
  EXPECT_EQ(pad->axis("Mouse X"), 0);
  EXPECT_EQ(w.log().count("touch axis \"horizontal\" is not set up on any TouchPad; it reads 0"), 1);
  int lines = 0;
  for (auto& l : w.log().lines()) lines += l.text.find("no axis \"Mouse X\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // A hidden pad still declares its names, so asking for them is not a mistake.
  pad->game_object().set_active(false);
  EXPECT_TRUE(is_touch_axis(w, "Vertical"));
  EXPECT_FALSE(is_touch_axis(w, "Jump"));
  size_t before = w.log().lines().size();
  EXPECT_EQ(touch_axis(w, "Vertical"), 0);
  EXPECT_EQ(w.log().lines().size(), before);
}

}  // namespace
