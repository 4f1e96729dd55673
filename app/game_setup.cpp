/*
 * Builds a world from the options and loads its first scene. `boot_world` must come before
 * `load_start_scene`, because the second looks scenes up in the catalogue that the first fills.
 * Problems with settings are only logged, while problems with scenes make booting fail.
 */
#include "app/game_setup.h"

#include <cstdlib>
#include <filesystem>

#include "app/modules.h"
#include "platform/input/input.h"

namespace nw {

void register_all_types(TypeRegistry& r) {
  register_module_types(r);
  register_scripts(r);
}

std::string find_data_dir(const Options& o) {
  namespace fs = std::filesystem;
  auto has_scenes = [](const fs::path& p) { return fs::exists(p / "scenes") && fs::exists(p / "assets"); };
  // A folder named by the option or the environment is taken unchecked; only the build's folder is
  // tested for both subfolders.
  if (!o.data_dir.empty()) return o.data_dir;
  if (const char* e = std::getenv("NIGHTWOOD_DATA"); e && *e) return e;
  if (has_scenes(NW_DATA_DIR)) return NW_DATA_DIR;
  return ".";
}

bool boot_world(World& w, Settings& settings, const Options& o, std::vector<std::string>& problems) {
  std::string data = find_data_dir(o);
  w.assets().set_root(data);
  if (o.quiet) w.log().set_echo_level(LogLevel::Warning);
  std::string settings_file = o.settings_file.empty() ? data + "/settings.json" : o.settings_file;
  for (auto& p : settings.load(settings_file)) problems.push_back(p);
  // Applied after the file, so a value from the command line overrides the one stored there.
  for (auto& kv : o.set)
    for (auto& p : settings.set_from_text(kv)) problems.push_back("--set " + kv + ": " + p);
  // Bad settings fall back to their defaults; they are reported but do not stop the game.
  for (auto& p : problems) w.log().warning("settings: " + p);
  // Emptied so that the result at the end depends on scene problems alone.
  problems.clear();

  std::string prefs_dir = o.prefs_dir.empty() ? Prefs::default_folder() : o.prefs_dir;
  w.prefs().open(prefs_dir + "/prefs.json", &w.log());
  w.random().set_seed(o.seed);
  register_all_types(w.types());
  input(w);
  add_modules(w, settings, o.headless);

  std::vector<SceneProblem> sp;
  SceneLoader::load_catalog(w, data + "/scenes", sp);
  for (auto& p : sp) problems.push_back(p.to_string());
  if (w.scene_list().empty()) problems.push_back("no scenes found in " + data + "/scenes");
  return problems.empty();
}

bool load_start_scene(World& w, const Options& o, std::string& error) {
  // A scene named on the command line has no fallback: if it is unknown, loading fails rather than
  // using index 0.
  const SceneEntry* e = o.scene.empty() ? w.scene_by_index(0) : w.scene_by_name(o.scene);
  if (!e) {
    error = o.scene.empty() ? "no scene with build index 0" : "no scene named \"" + o.scene + "\"";
    return false;
  }
  if (!w.load_scene_now(*e)) {
    error = "the scene \"" + e->name + "\" could not be loaded (see the messages above)";
    return false;
  }
  return true;
}

}  // namespace nw
