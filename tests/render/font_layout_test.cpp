/*
 * Checks measuring, alignment, wrapping, decoding and atlas baking on a real font, mostly through
 * relations and tolerances instead of exact pixels. Each FontLayout test gets its own freshly
 * loaded font_, lays out a short text and inspects the glyph quads, often through ink(), which
 * reduces them to one rectangle to compare with the box. The load failure test stands outside the
 * fixture because it needs no working font.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/font.h"

namespace nw::gfx {
namespace {

const std::string kFont = std::string(NW_DATA_DIR) + "/assets/fonts/DejaVuSans.ttf";

class FontLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    auto f = Font::load(kFont);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use font_
    // without checking it.
    ASSERT_TRUE(f.ok()) << f.error();
    font_ = std::move(*f);
  }
  // The rectangle that holds every glyph quad.
  static Rect ink(const TextLayout& l) {
    // The bounds start inside out so that the first glyph replaces all four. With no glyphs they
    // stay that way and the width comes out negative, so callers need at least one visible glyph.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const GlyphQuad& g : l.glyphs) {
      x0 = std::min(x0, g.screen.x); y0 = std::min(y0, g.screen.y);
      x1 = std::max(x1, g.screen.right()); y1 = std::max(y1, g.screen.top());
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  std::unique_ptr<Font> font_;
};

TEST_F(FontLayout, MeasureGrowsWithTextAndSize) {
  Vec2 a = font_->measure("Key", 20);
  Vec2 b = font_->measure("Keys found", 20);
  Vec2 c = font_->measure("Key", 40);
  EXPECT_GT(a.x, 0);
  EXPECT_GT(b.x, a.x);
  EXPECT_NEAR(c.x, a.x * 2, a.x * 0.15f);
  EXPECT_NEAR(c.y, a.y * 2, a.y * 0.1f);
  // A line break adds one line height, while the width is that of the widest line, here the same
  // "Key" twice.
  Vec2 two = font_->measure("Key\nKey", 20);
  EXPECT_NEAR(two.y, a.y + font_->line_height(20), 1.0f);
  EXPECT_FLOAT_EQ(two.x, a.x);
}

TEST_F(FontLayout, AlignsInsideTheRectangle) {
  const Rect box{100, 50, 300, 80};
  struct Case { HAlign h; VAlign v; float want_x; float want_y; };  // expected ink centre
  // For this box the centre is (250, 90). Only the Center and Middle branches read want_x and
  // want_y, so the zeros in the corner cases are never compared.
  const float cx = box.x + box.width / 2, cy = box.y + box.height / 2;
  const Case cases[] = {
      {HAlign::Left, VAlign::Top, 0, 0},  {HAlign::Center, VAlign::Middle, cx, cy}, {HAlign::Right, VAlign::Bottom, 0, 0},
  };
  for (const Case& c : cases) {
    TextLayout l = font_->layout("Map", 24, box, {c.h, c.v, false});
    ASSERT_EQ(l.glyphs.size(), 3u);
    Rect r = ink(l);
    EXPECT_TRUE(box.contains({r.x, r.y}) && box.contains({r.right(), r.top()})) << int(c.h) << "/" << int(c.v);
    switch (c.h) {
      case HAlign::Left: EXPECT_LT(r.x - box.x, 4); break;
      case HAlign::Center: EXPECT_NEAR(r.x + r.width / 2, c.want_x, 3); break;
      case HAlign::Right: EXPECT_LT(box.right() - r.right(), 4); break;
    }
    // y grows upward: the box's top edge is at 50 + 80 = 130, so top-aligned ink has to reach
    // above 122 and bottom-aligned ink has to start below 58.
    switch (c.v) {
      case VAlign::Top: EXPECT_LT(box.top() - r.top(), 8); break;  // the ascent sits above capitals
      case VAlign::Middle: EXPECT_NEAR(r.y + r.height / 2, c.want_y, 4); break;
      case VAlign::Bottom: EXPECT_LT(r.y - box.y, 8); break;  // room for descenders below
    }
  }
}

TEST_F(FontLayout, WrapsBetweenWordsToFitTheWidth) {
  const std::string text = "You need fuel for the generator";
  Rect box{0, 0, 150, 200};
  TextLayout one = font_->layout(text, 20, box, {HAlign::Left, VAlign::Top, false});
  TextLayout wrapped = font_->layout(text, 20, box, {HAlign::Left, VAlign::Top, true});
  EXPECT_EQ(one.lines, 1);
  // Proves that the text needs wrapping at all; one narrower than 150 would give a single line
  // with either setting.
  EXPECT_GT(one.size.x, box.width);
  EXPECT_GT(wrapped.lines, 1);
  EXPECT_LE(wrapped.size.x, box.width);
  EXPECT_LE(ink(wrapped).right(), box.right() + 1);
  // Wrapping moves glyphs, it does not drop any (spaces have none).
  EXPECT_EQ(wrapped.glyphs.size(), one.glyphs.size());
  // A single word longer than the box stays whole on its line.
  TextLayout word = font_->layout("Skivspelare", 40, {0, 0, 30, 100}, {HAlign::Left, VAlign::Top, true});
  EXPECT_EQ(word.lines, 1);
}

TEST_F(FontLayout, SwedishLettersAndBrokenBytesStillDraw) {
  TextLayout l = font_->layout("Kofot \xC3\xA5\xC3\xA4\xC3\xB6", 20, {0, 0, 500, 50});
  // The escapes are three two-byte UTF-8 letters, so 5 + 3 = 8 glyphs, with none for the space.
  // Taking each byte as a character would give 11.
  EXPECT_EQ(l.glyphs.size(), 8u);
  // A stray continuation byte shows as one replacement glyph instead of ending the text.
  TextLayout broken = font_->layout("ab\x80" "cd", 20, {0, 0, 500, 50});
  // The literal is split after \x80 because c and d are hex digits and would be read as part of
  // the escape.
  EXPECT_EQ(broken.glyphs.size(), 5u);
}

TEST_F(FontLayout, AtlasIsBakedPerSizeAndHoldsCoverage) {
  GlyphAtlas small = font_->atlas(14);
  GlyphAtlas large = font_->atlas(64);
  EXPECT_EQ(small.pixel_size, 14);
  EXPECT_EQ(large.pixel_size, 64);
  EXPECT_GT(large.width * large.height, small.width * small.height);
  int inked = 0;
  // Each comparison adds 0 or 1, so this counts the pixels that are more than half covered; a
  // blank atlas would give 0.
  for (int i = 0; i < small.width * small.height; ++i) inked += small.coverage[i] > 128;
  EXPECT_GT(inked, 500);
  EXPECT_EQ(Font::atlas_size_for(500), 128) << "huge text scales the largest atlas";
}

TEST(FontLoad, BadFilesFailWithTheirName) {
  auto missing = Font::load("/nonexistent/Fancy.ttf");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("/nonexistent/Fancy.ttf"), std::string::npos);

  auto path = std::filesystem::temp_directory_path() / "nw_not_a_font.ttf";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // font loader opens the file.
  std::ofstream(path) << "this is a text file pretending to be a font";
  auto junk = Font::load(path.string());
  // Removed before the assertions, since a failing ASSERT returns at once and would leave the file
  // behind.
  std::filesystem::remove(path);
  ASSERT_FALSE(junk.ok());
  EXPECT_NE(junk.error().find(path.string()), std::string::npos) << junk.error();
}

}  // namespace
}  // namespace nw::gfx
