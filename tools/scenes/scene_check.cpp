// nw_scene_check: the scene checks from the command line. Loads the game's
// scenes (or one given by name) as the game does and prints everything that is
// wrong, one line each, starting with the object path.
//
//   nw_scene_check                 both scenes
//   nw_scene_check Scene1          one of them
//
// It reads scenes/ and assets/ from the current folder, or else from the
// source tree it was built from. Exit code 0 when all is well, 1 when
// something is wrong, 2 when a scene cannot be loaded at all.
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "tools/scenes/scene_checks.h"

int main(int argc, char** argv) {
  if (!std::filesystem::exists("scenes") && std::filesystem::exists(std::string(NW_DATA_DIR) + "/scenes") &&
      ::chdir(NW_DATA_DIR) != 0) {
    std::cerr << "nw_scene_check: cannot enter " << NW_DATA_DIR << "\n";
    return 2;
  }
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) scenes.push_back(argv[i]);
  if (scenes.empty()) scenes = {"Menu", "Scene1"};
  int code = 0;
  for (const std::string& name : scenes) {
    scene_checks::SceneWorld s;
    std::string problems;
    if (!s.load(name, &problems)) {
      std::cout << name << ": cannot be loaded\n" << problems;
      code = 2;
      continue;
    }
    std::vector<std::string> f = name == "Menu" ? scene_checks::menu_vocabulary_failures(s)
                                                : scene_checks::level_vocabulary_failures(s);
    for (auto& e : scene_checks::empty_reference_failures(s)) f.push_back(e);
    if (name != "Menu")
      for (auto& e : scene_checks::reachability_failures(s)) f.push_back(e);
    s.step(3.0);
    for (auto& c : s.complaints()) f.push_back("(log) " + c);
    for (auto& line : f) std::cout << name << ": " << line << "\n";
    std::cout << name << ": " << (f.empty() ? "all checks pass" : std::to_string(f.size()) + " problem(s)") << "\n";
    if (!f.empty() && code == 0) code = 1;
  }
  return code;
}
