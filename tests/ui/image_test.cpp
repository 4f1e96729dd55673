/*
 * Checks what images and labels finally put on the screen, and how pictures get in. The tests on
 * the UiStage fixture place elements in its world `w`, run frames so that fades and layout take
 * effect, and then read the elements or the draw list. The last test works without the stage: it
 * loads pictures from files, first directly and then through a scene, with two temporary files
 * that it removes at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stb/stb_image_write.h>

#include "tests/ui/ui_fixture.h"

using namespace nw;
using nw::test::UiStage;

namespace {

// An image has two alphas, the colour's own and the cross-fade's, and shows their product. Writing
// one must not disturb the other, or an image that was faded out would reappear as soon as its
// colour was set.
TEST_F(UiStage, ColourAlphaOfOneAfterACrossFadeToZeroStaysInvisible) {
  GameObject& o = image("BlackScreenEnd", {0, 0}, {1280, 720});
  Image& img = *o.get_component<Image>();
  img.color = {0, 0, 0, 1};
  img.cross_fade_alpha(0, 1, false);
  nw::test::step(w, 1.0);
  EXPECT_EQ(img.faded_alpha(), 0);
  Color c = img.color;
  c.a = 1;
  img.color = c;  // setting the colour's alpha leaves the cross-fade alone
  w.frame(0.02f);
  EXPECT_EQ(img.shown_alpha(), 0);
  EXPECT_TRUE(ui(w).draw_list().empty());
  // And the other way round: a cross-fade back up shows it at the colour's alpha.
  img.color.a = 0.5f;
  img.cross_fade_alpha(1, 1, false);
  // Half of the one-second fade from 0 to 1 gives 0.5, and 0.5 times the colour's alpha of 0.5 is
  // 0.25.
  nw::test::step(w, 0.5);
  EXPECT_NEAR(img.shown_alpha(), 0.25, 0.01);
  EXPECT_FLOAT_EQ(img.color.a, 0.5f);
}

TEST_F(UiStage, CrossFadesRunInGameTimeUnlessToldOtherwise) {
  Image& game = *image("Game", {0, 0}, {10, 10}).get_component<Image>();
  Image& real = *image("Real", {0, 0}, {10, 10}).get_component<Image>();
  GameObject& off = image("Hidden", {0, 0}, {10, 10});
  off.set_active(false);
  Image& hidden = *off.get_component<Image>();
  // At scale 0 game time stands still, so the fade that passes false must wait while the one that
  // passes true goes on.
  w.time().set_scale(0);
  game.cross_fade_alpha(0, 1, false);
  real.cross_fade_alpha(0, 1, true);
  hidden.cross_fade_alpha(0, 4, false);  // a hidden element takes the value at once
  nw::test::step(w, 0.5);
  EXPECT_EQ(game.faded_alpha(), 1);
  EXPECT_NEAR(real.faded_alpha(), 0.5, 0.02);
  EXPECT_EQ(hidden.faded_alpha(), 0);
  w.time().set_scale(1);
  // The waiting fade has used none of its second yet, so this step is just long enough to finish
  // it.
  nw::test::step(w, 1.0);
  EXPECT_EQ(game.faded_alpha(), 0);
  // A new fade starts from where the alpha is.
  game.cross_fade_alpha(1, 2, false);
  nw::test::step(w, 1.0);
  EXPECT_NEAR(game.faded_alpha(), 0.5, 0.02);
}

TEST_F(UiStage, DrawListIsInDrawOrderInScreenPixels) {
  input(w).set_screen_size({1920, 1080});  // scale 1.5
  GameObject& panel = image("Panel", {0, 0}, {400, 200});
  panel.get_component<Image>()->color = {0.2f, 0.2f, 0.2f, 0.8f};
  GameObject& title = w.create("Title", &panel.transform());
  auto& trt = title.add_component<RectTransform>();
  // Stretched along the panel's top edge and hung from it by the pivot: size_delta adds 0 to the
  // panel's width and gives a height of 50.
  trt.anchor_min = {0, 1};
  trt.anchor_max = {1, 1};
  trt.pivot = {0.5f, 1};
  trt.size_delta = {0, 50};
  Text& t = title.add_component<Text>();
  t.text = "OPTIONS";
  t.font_size = 30;
  t.alignment = "middle_center";
  GameObject& clear = image("Clear", {0, 0}, {100, 100});
  // Still an active element, but one with nothing to show: it must add no item, which leaves two
  // in the list.
  clear.get_component<Image>()->color.a = 0;
  w.frame(0.02f);
  const UiDrawList& list = ui(w).draw_list();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].kind, UiDrawItem::Kind::Quad);
  // 400 units at scale 1.5 are 600 pixels, centred on 960, so the left edge is at 660.
  EXPECT_NEAR(list[0].rect.x, 960 - 300, 1e-3);
  EXPECT_NEAR(list[0].rect.w, 600, 1e-3);
  EXPECT_NEAR(list[0].color.a, 0.8, 1e-6);
  EXPECT_EQ(list[1].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(list[1].text, "OPTIONS");
  EXPECT_NEAR(list[1].font_size, 45, 1e-3);
  EXPECT_NEAR(list[1].rect.y + list[1].rect.h, 540 + 150, 1e-3);  // along the panel's top edge
  EXPECT_NEAR(list[1].rect.h, 75, 1e-3);
  EXPECT_EQ(list[1].h_align, UiHAlign::Center);
  EXPECT_EQ(list[1].v_align, UiVAlign::Middle);
  // Labels go on top for one frame only.
  ui(w).label({10, 10, 200, 30}, "60 fps");
  w.frame(0.02f);
  ASSERT_EQ(ui(w).draw_list().size(), 3u);
  EXPECT_EQ(ui(w).draw_list().back().text, "60 fps");
  w.frame(0.02f);
  EXPECT_EQ(ui(w).draw_list().size(), 2u);
}

TEST(Pictures, LoadFromFilesAndNameBadOnes) {
  std::string dir = std::filesystem::temp_directory_path().string();
  std::string good = dir + "/nw_ui_digit.png";
  // Two RGBA pixels in one row, hence the stride of 2 * 4 = 8 bytes below; index 7 is the second
  // pixel's alpha.
  const unsigned char px[2 * 1 * 4] = {255, 0, 0, 255, 0, 0, 255, 128};
  ASSERT_TRUE(stbi_write_png(good.c_str(), 2, 1, 4, px, 8));
  std::string error;
  auto p = load_picture(good, error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->width, 2);
  EXPECT_EQ(p->rgba[7], 128);
  // Loading the same file again gives a picture with an id of its own.
  auto q = load_picture(good, error);
  EXPECT_NE(p->id, q->id);

  std::string bad = dir + "/nw_ui_broken.png";
  // This file exists but holds no image, so it tests unreadable contents, where the scene below
  // tests a missing file.
  std::FILE* f = std::fopen(bad.c_str(), "wb");
  std::fputs("not a picture", f);
  std::fclose(f);
  EXPECT_FALSE(load_picture(bad, error));
  EXPECT_NE(error.find(bad), std::string::npos) << error;

  // A scene naming a missing picture does not load, and says which file.
  World w;
  // There is no fixture here to do it, so the interface is registered before a scene with an Image
  // is loaded.
  register_ui(w);
  std::string problems;
  EXPECT_FALSE(nw::test::load_scene_text(
      w, R"({"scene": "S", "objects": [{"name": "Digit", "components": [{"type": "Image", "picture": "/nowhere/seven.png"}]}]})",
      &problems));
  EXPECT_NE(problems.find("/nowhere/seven.png"), std::string::npos) << problems;
  EXPECT_TRUE(nw::test::load_scene_text(
      w, R"({"scene": "S2", "objects": [{"name": "Digit", "components": [{"type": "Image", "picture": ")" + good + R"("}]}]})"));
  EXPECT_EQ(w.find("Digit")->get_component<Image>()->picture->width, 2);
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

}  // namespace
