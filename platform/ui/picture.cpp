/*
 * Builds pictures from given pixels or from a file; both ways end in make_picture(), which assigns
 * a new id.
 */
#include "platform/ui/picture.h"

#include <atomic>
#include <stb/stb_image.h>

namespace nw {

namespace {
uint64_t next_picture_id() {
  // Atomic, so pictures made on different threads still get distinct ids; the count starts at 1,
  // as 0 is the default of an unnumbered Picture.
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

std::shared_ptr<Picture> make_picture(int width, int height, std::vector<uint8_t> rgba, std::string source) {
  auto p = std::make_shared<Picture>();
  p->width = width;
  p->height = height;
  p->rgba = std::move(rgba);
  p->source = std::move(source);
  p->id = next_picture_id();
  return p;
}

std::shared_ptr<Picture> load_picture(const std::string& path, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The last argument makes stb_image deliver four channels whatever the file holds.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = path + ": cannot read the picture: " + (why ? why : "unknown problem");
    return nullptr;
  }
  // The size is multiplied as size_t because the product could overflow an int.
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return make_picture(w, h, std::move(pixels), path);
}

}  // namespace nw
