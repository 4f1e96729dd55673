/*
 * Plays an alpha track on a UI image that also has a cross-fade set, and checks that the two stay
 * separate values which multiply in what is shown and drawn.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui.h"
#include "tests/anim/anim_fixture.h"

using namespace nw;
using nw::test::AnimStage;

namespace {

TEST_F(AnimStage, ImageAlphaTrackAnimatesTheColourAndLeavesTheCrossFadeAlone) {
  register_ui(w);
  GameObject& canvas = w.create("Canvas");
  canvas.add_component<Canvas>();
  Animation& a = make(R"({"clips": {"fadeEyes": {"tracks": [{"path": "Eyes", "property": "Image.color.a", "keys": [[0, 1], [1, 0]]}]}}})",
                      "EyeHolder");
  obj->transform().set_parent(&canvas.transform());
  GameObject& eyes = w.create("Eyes", &obj->transform());
  Image& img = eyes.add_component<Image>();
  img.color = {0.8f, 0.1f, 0.1f, 1};
  // With a duration of 0 the fade already sits at 0.5, so what changes afterwards comes from the
  // track alone.
  img.cross_fade_alpha(0.5f, 0, false);

  a.play("fadeEyes");
  test::step(w, 0.5);
  // Halfway from key (0, 1) to key (1, 0) the track gives 0.5; times the fade of 0.5, 0.25 is
  // shown.
  EXPECT_NEAR(img.color.a, 0.5, 0.02);
  EXPECT_FLOAT_EQ(img.color.r, 0.8f);
  EXPECT_FLOAT_EQ(img.faded_alpha(), 0.5f);
  EXPECT_NEAR(img.shown_alpha(), 0.25, 0.01);
  // What the renderer gets follows the track.
  const UiDrawList& list = ui(w).draw_list();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_NEAR(list[0].color.a, 0.25, 0.01);
  // 1.1 seconds in all, past the last key, so the alpha is exactly 0 and needs no tolerance.
  test::step(w, 0.6);
  EXPECT_EQ(img.color.a, 0);
  EXPECT_TRUE(ui(w).draw_list().empty());  // fully transparent: not drawn
}

}  // namespace
