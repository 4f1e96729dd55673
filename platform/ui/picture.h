// A picture in CPU memory: the asset kind "picture", loaded from PNG (or any
// format stb_image reads). Plain data, so the renderer can take it as it is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nw {

struct Picture {
  static const char* asset_kind() { return "picture"; }
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes a pixel, rows from the top of the picture down, as in the file
  uint64_t id = 0;            // unique and stable for the picture's life: renderers cache textures by it
  std::string source;         // the file it came from, for messages
};

// Reads a picture file; nullptr with `error` naming the file and the problem.
std::shared_ptr<Picture> load_picture(const std::string& path, std::string& error);
// A picture made in code (tests, generated art); it gets its own id.
std::shared_ptr<Picture> make_picture(int width, int height, std::vector<uint8_t> rgba, std::string source = "generated");

}  // namespace nw
