// sRGB, in which colours are picked, and linear light, in which they are lit.
#pragma once

#include <cmath>

#include "platform/core/math.h"

namespace nw::gfx {

inline float srgb_to_linear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float linear_to_srgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}
// Alpha is not a colour and stays as it is.
inline Color to_linear(Color c) { return {srgb_to_linear(c.r), srgb_to_linear(c.g), srgb_to_linear(c.b), c.a}; }

}  // namespace nw::gfx
