// Pictures as plain RGBA pixels, and their PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/result.h"

namespace nw::gfx {

// 8-bit RGBA, rows from the top of the picture down, as files store them.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  const uint8_t* pixel(int x, int y_from_top) const { return &rgba[(size_t(y_from_top) * width + x) * 4]; }
};

// Any format stb_image reads (PNG, JPEG, TGA...). Errors name the file.
Result<Image> load_image(const std::string& path);
// Writes a PNG; creates no folders. Errors name the file.
Status write_png(const std::string& path, const Image& image);

}  // namespace nw::gfx
