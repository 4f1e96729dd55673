// A CPU-side picture (RGBA8, top row first), loaded from PNG as the asset kind
// "picture"; the renderer uploads it on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nw {

class AssetStore;

struct Picture {
  static const char* asset_kind() { return "picture"; }
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  std::string path;
  uint64_t id = 0;  // unique per loaded picture, for texture caches
};

// Reads a PNG; nullptr with `error` naming the file and the problem.
std::shared_ptr<Picture> load_picture(const std::string& file, std::string& error);
void add_picture_loader(AssetStore& store);

}  // namespace nw
