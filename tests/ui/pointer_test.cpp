#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

using namespace nw;
using nw::test::UiStage;
using Trace = std::vector<std::string>;

namespace {

// Screen centre is canvas (0, 0) on a 1280 x 720 screen at scale 1.
constexpr Vec2 kCentre{640, 360};

TEST_F(UiStage, TopmostElementTakesThePress) {
  GameObject& back = image("Back", {0, 0}, {400, 400});
  GameObject& front = image("Front", {100, 0}, {200, 200});      // later sibling: over Back
  GameObject& child = image("Child", {-100, 0}, {100, 100}, &back);  // child: over its parent
  GameObject& glass = image("Glass", {0, 0}, {1280, 720});
  glass.get_component<Image>()->raycast_target = false;  // drawn over all, takes nothing
  GameObject& hidden = image("Hidden", {0, 150}, {100, 100});
  hidden.set_active(false);
  GameObject& off = image("Off", {0, -150}, {100, 100});
  off.get_component<Image>()->set_enabled(false);
  for (GameObject* o : {&back, &front, &child, &hidden, &off}) o->add_component<nw::test::PointerLog>();

  struct Case {
    Vec2 at;
    const char* expect;  // "" = nobody
  } cases[] = {
      {{kCentre.x + 100, kCentre.y}, "Front.down"},
      {{kCentre.x - 100, kCentre.y}, "Child.down"},
      {{kCentre.x - 180, kCentre.y + 180}, "Back.down"},
      {{kCentre.x, kCentre.y + 150}, "Back.down"},  // the hidden one takes nothing
      {{kCentre.x, kCentre.y - 150}, "Back.down"},  // nor the disabled image
      {{10, 10}, ""},
  };
  for (auto& c : cases) {
    trace().clear();
    down(1, c.at);
    Trace want;
    if (*c.expect) want.push_back(c.expect);
    EXPECT_EQ(trace(), want) << "press at " << c.at.x << "," << c.at.y;
    up(1);
  }
  EXPECT_EQ(ui(w).element_at({kCentre.x + 100, kCentre.y}), &front);
}

TEST_F(UiStage, DragThatLeavesTheElementStillReachesIt) {
  GameObject& stick = image("Stick", {-400, -200}, {200, 200});
  GameObject& other = image("Other", {400, -200}, {200, 200});
  stick.add_component<nw::test::PointerLog>();
  other.add_component<nw::test::PointerLog>();
  Vec2 stick_centre{kCentre.x - 400, kCentre.y - 200};

  down(3, stick_centre);
  move(3, {stick_centre.x + 50, stick_centre.y});
  move(3, {kCentre.x + 400, kCentre.y - 200});  // far outside, over the other element
  auto& log = *stick.get_component<nw::test::PointerLog>();
  EXPECT_NEAR(log.last_local.x, 800, 1e-3);  // measured from the stick's pivot
  input(w).finger_move(3, {kCentre.x + 400, kCentre.y - 200});
  w.frame(0.02f);  // resting finger: no drag
  up(3);
  // Released elsewhere: no click, and the other element never heard of it.
  EXPECT_EQ(trace(), (Trace{"Stick.down", "Stick.drag", "Stick.drag", "Stick.up"}));

  // A second finger is routed on its own.
  trace().clear();
  down(1, stick_centre);
  down(2, {kCentre.x + 400, kCentre.y - 200});
  up(1);
  up(2);
  EXPECT_EQ(trace(), (Trace{"Stick.down", "Other.down", "Stick.up", "Stick.click", "Other.up", "Other.click"}));
}

TEST_F(UiStage, PressOnAChildGoesToTheFirstParentWithAHandler) {
  GameObject& button = image("Button", {0, 0}, {300, 100});
  GameObject& label = w.create("Label", &button.transform());
  label.add_component<RectTransform>().size_delta = {280, 80};
  label.add_component<Text>().text = "PLAY";
  button.add_component<nw::test::PointerLog>();
  tap(kCentre);
  EXPECT_EQ(trace(), (Trace{"Button.down", "Button.up", "Button.click"}));
  EXPECT_EQ(ui(w).handler_at(kCentre), &button);
  EXPECT_EQ(ui(w).element_at(kCentre), &label);
}

TEST_F(UiStage, ReleaseDoesNotReachAnElementHiddenMeanwhile) {
  GameObject& stick = image("Stick", {0, 0}, {200, 200});
  stick.add_component<nw::test::PointerLog>();
  down(1, kCentre);
  EXPECT_TRUE(ui(w).finger_on_ui(1));
  stick.set_active(false);
  up(1);
  EXPECT_EQ(trace(), (Trace{"Stick.down"}));
}

}  // namespace
