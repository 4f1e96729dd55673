// Materials are plain values: a draw item carries its own copy, so changing
// one renderer's material (a scrolling water texture) never touches another's.
#pragma once

#include "platform/core/math.h"
#include "platform/render/types.h"

namespace nw::gfx {

struct Material {
  Color color{1, 1, 1, 1};  // sRGB, as picked in an editor; alpha used when blending
  TextureHandle texture;     // main texture; none = plain colour
  Color emissive{0, 0, 0, 1};  // sRGB; glows without light and is not darkened by it
  Vec2 main_texture_offset{0, 0};
  Vec2 main_texture_scale{1, 1};
  bool alpha_blend = false;  // drawn after the opaque pass, far to near
  bool double_sided = false;  // leaves, cloth, the water surface seen from below
  constexpr bool operator==(const Material&) const = default;
};

}  // namespace nw::gfx
