// The command line of the nightwood executable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nw {

struct Options {
  bool headless = false;
  bool help = false;
  std::string scenario;
  uint64_t seed = 1;
  bool seed_given = false;
  float dt = 1.0f / 60.0f;      // headless frame time
  double seconds = -1;          // headless run length without a scenario
  std::string scene;            // start scene (default: build index 0)
  std::string data_dir;         // where scenes/ and assets/ live
  std::string prefs_dir;        // preference folder
  std::string settings_file;
  std::vector<std::string> set; // key=value settings
  std::string screenshot;       // offscreen PNG
  int frames = 30;
  int width = 1280, height = 720;
  std::string record, replay;
  bool quiet = false;
  bool print_settings = false;
  bool measure_fps = false;     // offscreen: render every frame and print the frame rate  // print every setting with its default and meaning
};

// False with `error` set for a bad command line.
bool parse_options(int argc, char** argv, Options& o, std::string& error);
const char* usage_text();

}  // namespace nw
