// What the interface asks the renderer to draw this frame: quads and texts in
// screen pixels (origin bottom-left, y up), in draw order, later over earlier.
// Hidden, disabled and fully transparent elements are already left out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/picture.h"

namespace nw {

struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool operator==(const UiRect&) const = default;
};

enum class UiHAlign { Left, Center, Right };
enum class UiVAlign { Top, Middle, Bottom };

struct UiDrawItem {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  UiRect rect;                // screen pixels
  Color color{1, 1, 1, 1};    // the alpha is the one to show

  // Quads.
  std::shared_ptr<const Picture> picture;  // none: a plain coloured rectangle
  uint64_t picture_id = 0;                 // Picture::id, 0 without a picture
  UiRect uv{0, 0, 1, 1};                   // part of the picture shown; (0,0) is its bottom-left

  // Texts.
  std::string text;
  float font_size = 0;        // pixels
  UiHAlign h_align = UiHAlign::Left;
  UiVAlign v_align = UiVAlign::Top;
  bool wrap = true;           // break lines at the rectangle's width
};

using UiDrawList = std::vector<UiDrawItem>;

}  // namespace nw
