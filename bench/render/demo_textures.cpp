/*
 * Paints RGBA pictures pixel by pixel from arithmetic alone. The surface pictures take seeded
 * noise as brightness or as a mix of two colours, while the two interface pictures measure each
 * pixel's distance from an outline and turn it into soft-edged alpha. Each painter starts from a
 * zeroed image and writes through set, which clamps and rounds to bytes. No state is kept between
 * calls.
 */
#include "bench/render/demo_textures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nw::gfx::demo {
namespace {

// Smooth value noise that wraps at `period` cells, so textures tile.
class Noise {
 public:
  explicit Noise(uint32_t seed) : seed_(seed) {}
  // Blends the hashed values of the four surrounding grid corners.
  float at(float x, float y, int period) const {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // The curve 3t² - 2t³ is flat at 0 and 1, so neighbouring cells meet without a crease.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // % keeps the sign in C++: -1 with period 6 gives -1, and adding 6 before the second % makes
    // it cell 5.
    auto v = [&](int ix, int iy) { return hash(((ix % period) + period) % period, ((iy % period) + period) % period); };
    float a = v(x0, y0), b = v(x0 + 1, y0), c = v(x0, y0 + 1), d = v(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
  }
  float fractal(float x, float y, int period, int octaves) const {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
      sum += at(x, y, period) * amp;
      norm += amp;
      x *= 2;
      y *= 2;
      // The period doubles along with the coordinates, so each octave still wraps at the same
      // place in the picture.
      period *= 2;
      amp *= 0.5f;
    }
    // Two octaves weigh 0.5 + 0.25 = 0.75; dividing by that brings the sum back to 0..1.
    return sum / norm;
  }

 private:
  float hash(int x, int y) const {
    uint32_t h = seed_ ^ (uint32_t(x) * 0x8da6b343u) ^ (uint32_t(y) * 0xd8163841u);
    h = (h ^ (h >> 13)) * 0x85ebca6bu;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
  }
  uint32_t seed_;
};

void set(Image& img, int x, int y, float r, float g, float b, float a = 1) {
  uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
  // Clamped first because converting an out-of-range float to uint8_t is undefined; adding 0.5
  // rounds to nearest.
  p[0] = uint8_t(std::clamp(r, 0.0f, 1.0f) * 255 + 0.5f);
  p[1] = uint8_t(std::clamp(g, 0.0f, 1.0f) * 255 + 0.5f);
  p[2] = uint8_t(std::clamp(b, 0.0f, 1.0f) * 255 + 0.5f);
  p[3] = uint8_t(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
}

Image blank(int w, int h) { return Image{w, h, std::vector<uint8_t>(size_t(w) * h * 4)}; }

}  // namespace

Image forest_floor(int size, uint32_t seed) {
  Image img = blank(size, size);
  Noise n(seed), fine(seed * 7 + 3);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = float(x) / size, v = float(y) / size;
      float patch = n.fractal(u * 6, v * 6, 6, 4);
      float grit = fine.fractal(u * 48, v * 48, 48, 2);
      // Bare earth up to 0.42, full moss from about 0.75, a blend between.
      float moss = std::clamp((patch - 0.42f) * 3.0f, 0.0f, 1.0f);
      float r = 0.30f + 0.10f * grit, g = 0.24f + 0.08f * grit, b = 0.16f + 0.05f * grit;  // earth
      float mr = 0.20f + 0.08f * grit, mg = 0.30f + 0.12f * grit, mb = 0.14f + 0.04f * grit;  // moss
      r += (mr - r) * moss;
      g += (mg - g) * moss;
      b += (mb - b) * moss;
      if (grit > 0.78f) { r *= 0.6f; g *= 0.6f; b *= 0.6f; }  // needles and twigs
      set(img, x, y, r, g, b);
    }
  return img;
}

Image bark(int size, uint32_t seed) {
  Image img = blank(size, size);
  Noise n(seed);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = float(x) / size, v = float(y) / size;
      float streak = n.fractal(u * 16, v * 2, 16, 3);
      // Zero where the noise passes 0.5, which draws dark cracks; k then runs from 0.55 to 1.
      float ridge = std::abs(streak - 0.5f) * 2;
      float k = 0.55f + 0.45f * ridge;
      set(img, x, y, 0.36f * k, 0.27f * k, 0.20f * k);
    }
  return img;
}

Image planks(int size, uint32_t seed) {
  Image img = blank(size, size);
  Noise n(seed);
  const int boards = 8;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = float(x) / size, v = float(y) / size;
      int board = int(v * boards);
      float in_board = v * boards - board;
      float grain = n.fractal(u * 4 + board * 3.1f, v * 40, 64, 3);
      float tone = 0.75f + 0.25f * n.at(float(board) * 5.3f, 0.5f, 64);
      float k = tone * (0.7f + 0.3f * grain);
      // At size 256 a board is 32 rows high, and its rows 0, 1 and 31 are darkened.
      if (in_board < 0.06f || in_board > 0.96f) k *= 0.35f;  // seams between boards
      set(img, x, y, 0.42f * k, 0.36f * k, 0.30f * k);
    }
  return img;
}

Image button_panel(int w, int h) {
  Image img = blank(w, h);
  const float radius = h * 0.28f, border = 3;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance outside the rounded rectangle (negative inside).
      float px = x + 0.5f, py = y + 0.5f;
      // Measured from a core shrunk by the radius: at 320 x 80 the radius is 22.4, and qx stays 0
      // up to 137.6 from the centre.
      float qx = std::max(std::abs(px - w * 0.5f) - (w * 0.5f - radius), 0.0f);
      float qy = std::max(std::abs(py - h * 0.5f) - (h * 0.5f - radius), 0.0f);
      float d = std::sqrt(qx * qx + qy * qy) - radius;
      float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
      // Full from 0.5 to 2.5 pixels inside the outline, fading out over one pixel on either side.
      float edge = std::clamp(0.5f - std::abs(d + border * 0.5f) + border * 0.5f, 0.0f, 1.0f);
      float shade = 0.10f + 0.08f * (1.0f - float(y) / h);  // lighter at the top (rows run downward)
      float r = shade + edge * 0.55f, g = shade * 0.9f + edge * 0.45f, b = shade * 0.9f + edge * 0.40f;
      set(img, x, y, r, g, b, inside * (0.72f + 0.28f * edge));
    }
  return img;
}

Image ring(int size) {
  Image img = blank(size, size);
  float c = size * 0.5f, outer = size * 0.48f, width = size * 0.05f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
      // At size 256 the line lies between radii 110.08 and 122.88, with softened edges.
      float a = std::clamp(width * 0.5f - std::abs(d - (outer - width * 0.5f)) + 0.5f, 0.0f, 1.0f);
      float fill = d < outer - width ? 0.18f : 0.0f;
      set(img, x, y, 1, 1, 1, std::max(a, fill));
    }
  return img;
}

}  // namespace nw::gfx::demo
