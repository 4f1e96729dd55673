#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

using namespace nw;
using nw::test::Receiver;
using nw::test::UiStage;

namespace {

// A menu with a Play button bound to two calls, a sensitivity slider bound to
// DragSlider, and a hidden panel whose button names an operation nobody has.
const char* kMenu = R"json({"scene": "Menu", "objects": [
  {"name": "Sound", "components": [{"type": "Receiver"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
       {"type": "RectTransform", "size_delta": [300, 100], "anchored_position": [0, 100]},
       {"type": "Image"},
       {"type": "Button", "on_click_targets": ["Sound", "Sound"], "on_click": ["Receiver.clickPlay", "playClip(3)"]}]},
    {"name": "Sens", "components": [
       {"type": "RectTransform", "size_delta": [400, 40], "anchored_position": [0, -100]},
       {"type": "Image"},
       {"type": "Slider", "min_value": 50, "max_value": 250, "whole_numbers": true, "value": 150,
        "on_value_changed_targets": ["Sound"], "on_value_changed": ["Receiver.DragSlider"]}]},
    {"name": "Help", "active": false, "children": [
       {"name": "Back", "components": [{"type": "Image"},
          {"type": "Button", "on_click_targets": ["Sound"], "on_click": ["Receiver.closeHelp"]}]}]}]}]})json";

struct Menu : UiStage {
  void SetUp() override {
    ASSERT_TRUE(nw::test::load_scene_text(w, kMenu));
    sound = w.find("Sound")->get_component<Receiver>().get();
    slider = w.find("Canvas/Sens")->get_component<Slider>().get();
  }
  Receiver* sound = nullptr;
  Slider* slider = nullptr;
};

TEST_F(Menu, ButtonClickCallsItsBoundOperations) {
  tap({640, 460});
  EXPECT_EQ(sound->plays, 1);
  EXPECT_EQ(sound->clips, 3);
  // Pressed on the button, released off it: no click.
  down(1, {640, 460});
  move(1, {640, 700});
  up(1);
  EXPECT_EQ(sound->plays, 1);
  // A scenario's "click this button".
  w.find("Canvas/Play")->get_component<Button>()->click();
  EXPECT_EQ(sound->plays, 2);
}

TEST_F(Menu, UnknownOperationIsReportedWhenTheSceneLoads) {
  // The Back button sits on a hidden panel and has not woken; it is checked anyway.
  int lines = 0;
  for (auto& l : w.log().lines())
    if (l.level == LogLevel::Error && l.text.find("Help/Back") != std::string::npos &&
        l.text.find("no operation \"closeHelp\"") != std::string::npos && l.text.find(".json") != std::string::npos)
      ++lines;
  EXPECT_EQ(lines, 1);
  // Clicking it later does not repeat the report.
  GameObject* back = w.find_any("Canvas/Help/Back");
  back->get_component<Button>()->click();
  lines = 0;
  for (auto& l : w.log().lines()) lines += l.text.find("closeHelp") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(ui(w).check_bindings(w).size() == 1);
}

TEST_F(Menu, SliderSendsItsValueFromCodeAndFromDrags) {
  EXPECT_EQ(slider->value(), 150);
  EXPECT_TRUE(sound->values.empty());  // the scene's value is no change
  slider->set_value(200);
  slider->set_value(200);  // unchanged: no event
  slider->set_value(37.8f);  // clamped to the range
  EXPECT_EQ(sound->values, (std::vector<float>{200, 50}));
  // The slider spans x 440..840 on the screen; a press at a quarter sets 100, a drag to the end 250.
  down(1, {540, 260});
  move(1, {1000, 300});
  up(1);
  EXPECT_EQ(sound->values, (std::vector<float>{200, 50, 100, 250}));
  slider->set_value(123.4f);  // whole numbers
  EXPECT_EQ(sound->values.back(), 123);
  slider->set_value_without_notify(90);
  EXPECT_EQ(sound->values.size(), 5u);
  EXPECT_EQ(slider->value(), 90);
}

TEST(UiCalls, ParseAndCheckTheirArguments) {
  struct Case {
    const char* call;
    bool ok;
    const char* problem;  // part of the message when bound to a Receiver
  } cases[] = {
      {"Receiver.clickPlay", true, ""},
      {"clickPlay", true, ""},
      {"playClip(2)", true, ""},
      {"Receiver.playClip(2.5)", false, "is not whole"},
      {"playClip", false, "give it in the call"},
      {"clickPlay(1)", false, "takes no argument"},
      {"Receiver.DragSlider(x)", false, "is not a number"},
      {"Nobody.clickPlay", false, "has no Nobody component"},
      {"nothing", false, "no script on"},
      {"Receiver.click Play", false, "not an operation name"},
      {"playClip(3", false, "op(argument)"},
  };
  World w;
  register_ui(w);
  GameObject& target = w.create("Target");
  target.add_component<Receiver>();
  for (auto& c : cases) {
    GameObject& b = w.create("Button");
    Button& button = b.add_component<Button>();
    button.on_click_targets.items.push_back(Ref<GameObject>(&target));
    button.on_click = {c.call};
    auto problems = button.check_bindings();
    EXPECT_EQ(problems.empty(), c.ok) << c.call;
    if (!c.ok && !problems.empty()) {
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
  }
}

}  // namespace

namespace {

TEST_F(UiStage, SliderHandleFollowsTheValueAndMapsTheFingerOverItsArea) {
  GameObject& sens = image("Sens", {0, 0}, {400, 40});
  Slider& slider = sens.add_component<Slider>();
  GameObject& area = w.create("Area", &sens.transform());
  auto& art = area.add_component<RectTransform>();
  art.anchor_min = {0, 0};
  art.anchor_max = {1, 1};
  art.size_delta = {-20, 0};  // the handle's centre stays 10 units inside each end
  GameObject& handle = image("Handle", {0, 0}, {20, 0}, &area);
  slider.handle_rect = handle.get_component<RectTransform>();
  std::vector<float> heard;
  slider.add_listener([&](float v) { heard.push_back(v); });

  slider.set_value(0.5f);
  w.frame(0.02f);
  EXPECT_NEAR(handle.get_component<RectTransform>()->screen_rect().center().x, 640, 1e-3);
  slider.set_value(1);
  w.frame(0.02f);
  EXPECT_NEAR(handle.get_component<RectTransform>()->screen_rect().center().x, 640 + 190, 1e-3);
  // Grabbing the handle and dragging it to three quarters of the area.
  down(1, {640 + 190, 360});
  move(1, {640 + 95, 380});
  up(1);
  EXPECT_NEAR(slider.value(), 0.75, 1e-4);
  EXPECT_NEAR(handle.get_component<RectTransform>()->screen_rect().center().x, 640 + 95, 1e-3);
  EXPECT_EQ(heard.size(), 3u);  // the press on the handle at the value changes nothing
  // Not interactable: fingers leave it alone.
  slider.interactable = false;
  down(2, {640 - 150, 360});
  up(2);
  EXPECT_NEAR(slider.value(), 0.75, 1e-4);
}

}  // namespace
