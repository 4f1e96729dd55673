#include "platform/scene/picture.h"

#include <atomic>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC  // the renderer has its own copy; keep ours private
#include <stb/stb_image.h>

#include "platform/core/asset_store.h"

namespace nw {

std::shared_ptr<Picture> load_picture(const std::string& file, std::string& error) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!data) {
    error = "cannot read picture " + file + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
    return nullptr;
  }
  static std::atomic<uint64_t> next_id{1};
  auto p = std::make_shared<Picture>();
  p->width = w;
  p->height = h;
  p->rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  p->path = file;
  p->id = next_id++;
  stbi_image_free(data);
  return p;
}

void add_picture_loader(AssetStore& store) {
  store.add_loader(Picture::asset_kind(), [](const std::string& path, std::string& error) -> std::shared_ptr<void> {
    return load_picture(path, error);
  });
}

}  // namespace nw
