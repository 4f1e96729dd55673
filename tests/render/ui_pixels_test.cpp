// The interface pass: blending, text placement, order, and the picture's orientation.
#include <filesystem>

#include "tests/render/gl_fixture.h"

namespace nw::gfx::testing {
namespace {

using UiPixels = GlTest;

// Without a texture the quad is plain colour. The uv rectangle is a corner plus a size, and the
// default takes the whole picture.
UiImage quad(Rect r, Color c, TextureHandle tex = {}, Rect uv = {0, 0, 1, 1}) {
  UiImage img;
  img.rect = r;
  img.color = c;
  img.texture = tex;
  img.uv = uv;
  return img;
}

// Interface colours are blended as encoded values: white at half alpha over black gives 0.5 x 255,
// about 128. Blending in linear light would give about 188, so this pass differs from the lighting
// of the 3D scene.
TEST_F(UiPixels, HalfAlphaOverWhiteAndBlackIsMidGrey) {
  NW_REQUIRE_GL();
  FrameDesc f = dark_frame();
  const float w = kWidth, h = kHeight;
  f.ui.push_back(quad({w / 2, 0, w / 2, h}, {1, 1, 1, 1}));        // white right half
  // The grey covers everything at zero alpha. Were its colour added regardless of alpha, both
  // samples would drift from 128.
  f.ui.push_back(quad({0, 0, w, h}, {0.5f, 0.5f, 0.5f, 0.0f}));    // fully transparent: no change
  f.ui.push_back(quad({0, 0, w / 2, h}, {1, 1, 1, 0.5f}));         // white at half over black
  f.ui.push_back(quad({w / 2, 0, w / 2, h}, {0, 0, 0, 0.5f}));     // black at half over white
  RenderStats s = renderer_->draw(f);
  Rgb over_black = pixel(kWidth / 4, kHeight / 2);
  Rgb over_white = pixel(3 * kWidth / 4, kHeight / 2);
  EXPECT_NEAR(over_black.g, 128, 3);
  EXPECT_NEAR(over_white.g, 128, 3);
  EXPECT_EQ(s.ui_draw_calls, 1) << "plain quads share one draw";
}

// Counts pixels brighter than the black background inside and outside `r`.
std::pair<int, int> ink_in_and_out(const Image& img, Rect r) {
  int in = 0, out = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Rectangles count y from the bottom and image rows run from the top, so y = 0 reads the
      // last row.
      const uint8_t* p = img.pixel(x, img.height - 1 - y);
      if (p[0] + p[1] + p[2] < 60) continue;
      // One pixel of slack on each side allows for smoothed glyph edges. A rectangle at x = 20 and
      // 120 wide owns columns 20 to 139, and 19 to 140 are accepted.
      bool inside = x >= r.x - 1 && x <= r.right() && y >= r.y - 1 && y <= r.top();
      (inside ? in : out)++;
    }
  return {in, out};
}

// A minimum of ink inside is needed as well as none outside, since a text that was not drawn at
// all would pass the second check.
TEST_F(UiPixels, TextIsDrawnInsideItsRectangleOnly) {
  NW_REQUIRE_GL();
  FrameDesc f = dark_frame();
  UiText t;
  t.text = "Keys 3/7";
  t.font_size = 22;
  t.rect = {20, 40, 120, 40};
  t.h_align = HAlign::Center;
  t.v_align = VAlign::Middle;
  f.ui.push_back(t);
  renderer_->draw(f);
  auto [in, out] = ink_in_and_out(renderer_->read_pixels(), t.rect);
  EXPECT_GT(in, 150);
  EXPECT_EQ(out, 0);
}

// The box is cut into four quadrants of 70 x 50, and a short word must land wholly in the one its
// alignment names. The upper quadrants start at y = 60 because y grows upwards.
TEST_F(UiPixels, AlignmentMovesTheInk) {
  NW_REQUIRE_GL();
  const Rect box{10, 10, 140, 100};
  struct Case { HAlign h; VAlign v; Rect quadrant; };
  const Case cases[] = {
      {HAlign::Left, VAlign::Top, {10, 60, 70, 50}},
      {HAlign::Right, VAlign::Top, {80, 60, 70, 50}},
      {HAlign::Left, VAlign::Bottom, {10, 10, 70, 50}},
      {HAlign::Right, VAlign::Bottom, {80, 10, 70, 50}},
  };
  for (const Case& c : cases) {
    // A new frame per case keeps the text of the previous alignment out of the count.
    FrameDesc f = dark_frame();
    UiText t;
    t.text = "Go";
    t.font_size = 20;
    t.rect = box;
    t.h_align = c.h;
    t.v_align = c.v;
    f.ui.push_back(t);
    renderer_->draw(f);
    auto [in, out] = ink_in_and_out(renderer_->read_pixels(), c.quadrant);
    EXPECT_GT(in, 40) << int(c.h) << "/" << int(c.v);
    EXPECT_EQ(out, 0) << int(c.h) << "/" << int(c.v);
  }
}

TEST_F(UiPixels, LaterItemsCoverEarlierOnesAndUvRectsPickThePicture) {
  NW_REQUIRE_GL();
  Image stripes{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};  // red left, blue right
  TextureOptions crisp;
  // Smoothing or wrapping could bring red in at the edges of the blue half, so both are off.
  crisp.smooth = false;
  crisp.mipmaps = false;
  crisp.repeat = false;
  TextureHandle tex = *renderer_->create_texture(stripes, crisp);
  FrameDesc f = dark_frame();
  // The uv rectangle starts at u = 0.5 and is 0.5 wide, which covers the second texel.
  f.ui.push_back(quad({0, 0, 80, 120}, {1, 1, 1, 1}, tex, {0.5f, 0, 0.5f, 1}));  // the blue half only
  f.ui.push_back(quad({40, 0, 80, 120}, {0, 1, 0, 1}));                            // green over its right part
  RenderStats s = renderer_->draw(f);
  // The quads span x = 0 to 80 and 40 to 120, so x = 10 sees only the first and x = 60 lies in
  // both. Green wins there because it was added later.
  Rgb left = pixel(10, 60), overlap = pixel(60, 60);
  EXPECT_GT(left.b, 240); EXPECT_LT(left.r, 10);
  EXPECT_GT(overlap.g, 240); EXPECT_LT(overlap.b, 10);
  // The first quad has a texture and the second has none, so they do not merge into one draw as
  // plain quads do.
  EXPECT_EQ(s.ui_draw_calls, 2);
}

// The round trip through a PNG file checks orientation: y = 0 of the interface must end up in the
// last rows of the image.
TEST_F(UiPixels, ScreenshotIsUprightWithTheOriginAtTheBottomLeft) {
  NW_REQUIRE_GL();
  FrameDesc f = dark_frame();
  f.ui.push_back(quad({0, 0, float(kWidth), 10}, {1, 0, 0, 1}));                      // bottom strip red
  f.ui.push_back(quad({0, float(kHeight) - 10, float(kWidth), 10}, {0, 0, 1, 1}));  // top strip blue
  renderer_->draw(f);
  std::filesystem::path path = std::filesystem::temp_directory_path() / "nw_shot.png";
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's picture.
  path.replace_filename("nw_shot_" + std::to_string(::getpid()) + ".png");
  Status st = renderer_->save_screenshot(path.string());
  ASSERT_TRUE(st.ok()) << st.error();
  auto img = load_image(path.string());
  std::filesystem::remove(path);
  ASSERT_TRUE(img.ok()) << img.error();
  ASSERT_EQ(img->width, kWidth);
  ASSERT_EQ(img->height, kHeight);
  // Rows 2 and kHeight - 3 both lie well inside the strips, which are 10 pixels high.
  const uint8_t* top = img->pixel(kWidth / 2, 2);
  const uint8_t* bottom = img->pixel(kWidth / 2, kHeight - 3);
  EXPECT_GT(top[2], 240); EXPECT_LT(top[0], 10);
  EXPECT_GT(bottom[0], 240); EXPECT_LT(bottom[2], 10);

  Status bad = renderer_->save_screenshot("/nonexistent-folder/shot.png");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().find("/nonexistent-folder/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace nw::gfx::testing
