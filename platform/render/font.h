// TrueType fonts: glyph atlases baked per pixel size, measuring and layout of
// interface text. Everything here runs on the CPU, so the interface can be laid
// out (and tested) without a graphics context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/result.h"
#include "platform/render/types.h"

namespace nw::gfx {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextLayoutOptions {
  HAlign h_align = HAlign::Left;
  VAlign v_align = VAlign::Top;
  bool wrap = false;  // break lines between words to fit the rectangle's width
};

// One glyph to draw: a screen rectangle (y up) and where it sits in the atlas
// (u right, v down from the atlas' first row).
struct GlyphQuad {
  Rect screen;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the glyph's top edge
};

// Coverage bitmap of one baked size; row 0 is the top.
struct GlyphAtlas {
  int pixel_size = 0;
  int width = 0, height = 0;
  const uint8_t* coverage = nullptr;
};

struct TextLayout {
  int atlas_size = 0;  // the baked size the quads refer to
  std::vector<GlyphQuad> glyphs;
  Vec2 size;  // width of the widest line, height of the block
  int lines = 0;
};

class Font {
 public:
  // Reads a .ttf or .otf file. Errors name the file.
  static Result<std::unique_ptr<Font>> load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const;
  // Metrics for text whose em is `pixels` tall.
  float line_height(float pixels) const;
  float ascent(float pixels) const;
  float descent(float pixels) const;  // negative: below the baseline

  // Size of the laid-out block; wrap_width 0 means no wrapping.
  Vec2 measure(std::string_view utf8, float pixels, float wrap_width = 0) const;
  // Places the text inside `rect`. Lines that do not fit spill over the rectangle.
  TextLayout layout(std::string_view utf8, float pixels, Rect rect, TextLayoutOptions options = {}) const;
  // The atlas `layout` used for `pixels`, baked on first use.
  GlyphAtlas atlas(float pixels) const;
  // Which baked size serves text of `pixels`.
  static int atlas_size_for(float pixels);

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace nw::gfx
