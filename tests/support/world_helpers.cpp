/*
 * Writes the JSON to a temporary file because the parser takes a path, then registers the parsed
 * scene and loads it at once; a parse failure returns false before any scene is registered.
 */
#include "tests/support/world_helpers.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace nw::test {

bool load_scene_text(World& w, const std::string& text, std::string* problems) {
  static int counter = 0;
  // The process id and counter keep names distinct across parallel test processes and repeated
  // calls.
  std::string file = (std::filesystem::temp_directory_path() /
                      ("nw_scene_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".json")).string();
  {
    std::ofstream out(file);
    out << text;
  }
  std::vector<SceneProblem> ps;
  auto doc = SceneLoader::parse(w, file, ps);
  if (!doc) {
    std::string all;
    for (auto& p : ps) all += p.to_string() + "\n";
    if (problems) *problems = all;
    else std::fprintf(stderr, "%s", all.c_str());
    std::filesystem::remove(file);
    return false;
  }
  SceneEntry e{doc->name(), doc->build_index(), file};
  w.add_scene(e);
  bool ok = w.load_scene_now(*w.scene_by_name(e.name));
  return ok;
}

}  // namespace nw::test
