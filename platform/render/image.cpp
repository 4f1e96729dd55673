/*
 * Reads pictures into tightly packed 8-bit RGBA and writes such pixels out as PNG, returning
 * failures as errors that name the path.
 */
#include "platform/render/image.h"

#include <cstring>
#include <filesystem>

#include <stb_image.h>
#include <stb_image_write.h>

namespace nw::gfx {

Result<Image> load_image(const std::string& path) {
  if (!std::filesystem::exists(path)) return Error{"render: picture '" + path + "' does not exist"};
  int w = 0, h = 0, channels = 0;
  // The final 4 forces RGBA output; `channels` still receives the file's own count, so it must not
  // size the copy below.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    return Error{"render: cannot read picture '" + path + "': " + (why ? why : "unknown format")};
  }
  Image img;
  img.width = w;
  img.height = h;
  // Widening to size_t first keeps the product from overflowing int; a 2 by 3 picture copies 24
  // bytes.
  img.rgba.assign(data, data + size_t(w) * h * 4);
  stbi_image_free(data);
  return img;
}

Status write_png(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4)
    return Error{"render: cannot write '" + path + "': the picture is empty or its pixel count is wrong"};
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return Error{"render: cannot write '" + path + "': " + std::strerror(errno)};
  return {};
}

}  // namespace nw::gfx
