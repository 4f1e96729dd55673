/*
 * Checks the arithmetic that ties together screen pixels, canvas units, pivots and anchors. The
 * tests change the screen size, pivot, anchors or position, usually run a frame so that the layout
 * follows, and compare the result with numbers worked out by hand. Screen y grows upwards, as
 * canvas y does.
 */
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

using namespace nw;
using nw::test::UiStage;

namespace {

// The offset is divided by the canvas scale and then measured from the pivot. With the pivot at
// the bottom-left of a 200 x 200 element, the centre is at (100, 100), so 50 pixels to its right
// is (150, 100). At scale 1.5, (75, -30) pixels become (50, -20).
TEST_F(UiStage, ScreenPointToLocalPointIsMeasuredFromThePivot) {
  struct Case {
    Vec2 screen_size;
    Vec2 pivot;
    Vec2 finger_offset;  // screen pixels from the element's centre
    Vec2 local;
  } cases[] = {
      {{1280, 720}, {0.5f, 0.5f}, {50, 0}, {50, 0}},        // the joystick's 200 x 200 background
      {{1280, 720}, {0.5f, 0.5f}, {-300, 250}, {-300, 250}}, // outside the rectangle is fine
      {{1280, 720}, {0, 0}, {50, 0}, {150, 100}},           // pivot at the bottom-left corner
      {{1920, 1080}, {0.5f, 0.5f}, {75, -30}, {50, -20}},   // canvas scale 1.5
  };
  GameObject& bg = image("Background", {-400, -200}, {200, 200});
  auto& rt = *bg.get_component<RectTransform>();
  for (auto& c : cases) {
    input(w).set_screen_size(c.screen_size);
    rt.pivot = c.pivot;
    w.frame(0.02f);
    // Read after the frame, so that it belongs to this case's screen size and pivot.
    Vec2 centre = rt.screen_rect().center();
    Vec2 local;
    ASSERT_TRUE(screen_point_to_local_point(rt, centre + c.finger_offset, &local));
    EXPECT_NEAR(local.x, c.local.x, 1e-3) << c.screen_size.x << " pivot " << c.pivot.x;
    EXPECT_NEAR(local.y, c.local.y, 1e-3) << c.screen_size.x << " pivot " << c.pivot.x;
  }
  // Not on a canvas: no conversion.
  GameObject& loose = w.create("Loose");
  auto& lrt = loose.add_component<RectTransform>();
  Vec2 local;
  EXPECT_FALSE(screen_point_to_local_point(lrt, {10, 10}, &local));
}

TEST_F(UiStage, TransformAndAnchoredPositionAgree) {
  // A notice placed by its transform at (0, 120) that slides down in world space at 45 units a second.
  GameObject& panel = image("Notices", {0, 0}, {600, 400});
  GameObject& notice = w.create("Notice", &panel.transform());
  notice.transform().set_local_position({0, 120, 0});
  // No RectTransform is added by hand: the Text brings one, and it must take over the position
  // already set on the transform.
  notice.add_component<Text>().text = "You need fuel";
  auto& rt = *notice.get_component<RectTransform>();
  EXPECT_EQ(rt.anchored_position(), (Vec2{0, 120}));
  // Each frame moves it 45 * 0.02 = 0.9 units, so 50 frames take it down 45, from 120 to 75.
  for (int i = 0; i < 50; ++i) {
    notice.transform().translate({0, -45 * 0.02f, 0}, Space::World);
    w.frame(0.02f);
  }
  EXPECT_NEAR(rt.anchored_position().y, 75, 1e-3);
  EXPECT_NEAR(rt.screen_rect().center().y, 360 + 75, 1e-3);
  // No frame runs before the next check: the transform must follow at once.
  rt.set_anchored_position({0, 120});
  EXPECT_NEAR(notice.transform().local_position().y, 120, 1e-4);
  // Anchors at the panel's top: the anchored position is measured from there.
  rt.anchor_min = rt.anchor_max = {0.5f, 1};
  w.frame(0.02f);
  EXPECT_NEAR(notice.transform().local_position().y, 200 + 120, 1e-3);
  EXPECT_EQ(rt.anchored_position(), (Vec2{0, 120}));
}

TEST_F(UiStage, CanvasScalesFromItsReferenceAndElementsKeepTheirAnchors) {
  struct Case {
    Vec2 screen;
    // At 0 the scale follows the width, at 1 the height: 1280 x 960 gives 1280 / 1280 = 1 or 960 /
    // 720 = 1.333.
    float match;
    float scale;
  } cases[] = {{{1280, 720}, 0.5f, 1}, {{2560, 1440}, 0.5f, 2}, {{1280, 960}, 0, 1}, {{1280, 960}, 1, 960.0f / 720}};
  GameObject& corner = image("MapButton", {-50, -50}, {80, 80});
  auto& rt = *corner.get_component<RectTransform>();
  rt.anchor_min = rt.anchor_max = {1, 1};
  rt.set_anchored_position({-50, -50});
  // With the anchors stretched over the canvas, a size of -20 means 20 units smaller than it, a
  // margin of 10 on each side.
  GameObject& cover = image("FadeBlack", {0, 0}, {-20, -20});
  auto& crt = *cover.get_component<RectTransform>();
  crt.anchor_min = {0, 0};
  crt.anchor_max = {1, 1};
  crt.set_anchored_position({0, 0});
  for (auto& c : cases) {
    input(w).set_screen_size(c.screen);
    canvas->match = c.match;
    w.frame(0.02f);
    EXPECT_NEAR(canvas->scale_factor(), c.scale, 1e-4);
    Vec2 centre = rt.screen_rect().center();
    EXPECT_NEAR(centre.x, c.screen.x - 50 * c.scale, 1e-2);
    EXPECT_NEAR(centre.y, c.screen.y - 50 * c.scale, 1e-2);
    UiRect r = crt.screen_rect();
    EXPECT_NEAR(r.x, 10 * c.scale, 1e-2);
    EXPECT_NEAR(r.w, c.screen.x - 20 * c.scale, 1e-2);
  }
}

}  // namespace
