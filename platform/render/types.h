// Small value types shared by the renderer's interface.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace nw::gfx {

struct Size {
  int width = 0, height = 0;
  constexpr bool operator==(const Size&) const = default;
};

// A rectangle in pixels (or in uv units), origin at the bottom-left, y up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float right() const { return x + width; }
  constexpr float top() const { return y + height; }
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
};

// Handles are index + generation, so a handle to something destroyed reads as
// stale instead of silently naming whatever reuses its slot.
struct MeshHandle {
  uint32_t id = 0;  // 0 = none
  constexpr bool valid() const { return id != 0; }
  constexpr bool operator==(const MeshHandle&) const = default;
};
struct TextureHandle {
  uint32_t id = 0;  // 0 = none (plain white)
  constexpr bool valid() const { return id != 0; }
  constexpr bool operator==(const TextureHandle&) const = default;
};
struct FontHandle {
  uint32_t id = 0;  // 0 = the renderer's default font
  constexpr bool operator==(const FontHandle&) const = default;
};

}  // namespace nw::gfx
