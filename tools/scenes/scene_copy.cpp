/*
 * Holds a scene file as JSON in memory, hands out mutable references into it by object path and
 * component type, and writes the edited document to a temporary directory of its own. Edits reach
 * the disk only through write(). The destructor deletes that directory, so a written file must be
 * used while its SceneCopy lives.
 */
#include "tools/scenes/scene_copy.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace scene_checks {

namespace fs = std::filesystem;

SceneCopy::SceneCopy(const std::string& scene_file) {
  std::ifstream in(scene_file);
  doc_ = nlohmann::json::parse(in);
  source_dir_ = fs::path(scene_file).parent_path().string();
  static int n = 0;
  // The process id keeps parallel runs apart, and the counter keeps copies within one run apart.
  dir_ = (fs::temp_directory_path() / ("nw_scene_copy_" + std::to_string(::getpid()) + "_" + std::to_string(n++))).string();
}

SceneCopy::~SceneCopy() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

// Descends one name per round: "A/B" finds A among the top objects, then B among A's children. The
// first of several equally named siblings wins.
nlohmann::json& SceneCopy::object(const std::string& path) {
  nlohmann::json* list = &doc_["objects"];
  nlohmann::json* found = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    found = nullptr;
    for (auto& o : *list)
      if (o.value("name", "") == part) {
        found = &o;
        break;
      }
    if (!found) throw std::runtime_error("the scene has no object " + path);
    if (slash == std::string::npos) break;
    list = &(*found)["children"];
    start = slash + 1;
  }
  return *found;
}

nlohmann::json& SceneCopy::component(const std::string& path, const std::string& type) {
  for (auto& c : object(path)["components"])
    if (c.value("type", "") == type) return c;
  throw std::runtime_error(path + " has no " + type);
}

std::string SceneCopy::write() {
  // An existing directory is accepted, so write() can be repeated after further edits.
  fs::create_directories(dir_);
  // Prefab files are found next to the scene file.
  if (fs::exists(fs::path(source_dir_) / "prefabs"))
    fs::copy(fs::path(source_dir_) / "prefabs", fs::path(dir_) / "prefabs", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::string file = (fs::path(dir_) / "copy.json").string();
  std::ofstream(file) << doc_.dump(1);
  return file;
}

}  // namespace scene_checks
