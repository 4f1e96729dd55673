// Helpers shared by the test suites: stepping time, loading a scene from text.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace nw::test {

// Runs frames of `dt` seconds of real time until `seconds` have passed.
inline void step(World& w, double seconds, float dt = 0.02f) {
  int n = static_cast<int>(seconds / dt + 0.5);
  for (int i = 0; i < n; ++i) w.frame(dt);
}

// Parses and loads a scene given as JSON text, between frames. Fails the
// calling test (returns false) with every problem printed.
bool load_scene_text(World& w, const std::string& json_text, std::string* problems = nullptr);

}  // namespace nw::test
