// Changed copies of the real scenes, for showing that the checks catch a
// broken scene: the scene file is read as JSON, one object's component is
// changed by path, and the copy is written with its prefab files beside it.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace scene_checks {

class SceneCopy {
 public:
  explicit SceneCopy(const std::string& scene_file);
  ~SceneCopy();
  // The JSON of the object at `path` ("Farmhouse/Kitchen/HatchHinge/FloorHatch").
  nlohmann::json& object(const std::string& path);
  // Its component of the given type.
  nlohmann::json& component(const std::string& path, const std::string& type);
  nlohmann::json& objects() { return doc_["objects"]; }
  // Writes the copy; returns its file name.
  std::string write();

 private:
  nlohmann::json doc_;
  std::string source_dir_, dir_;
};

}  // namespace scene_checks
