// Scene files: JSON trees of objects with components and prefabs. Everything
// is checked before the first object is created, and every problem is reported
// with file, object path and field; a broken scene never half-loads.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace nw {

class World;
class GameObject;

struct SceneProblem {
  std::string file;
  std::string object;  // object path in the scene
  std::string field;   // "Script.field", or empty
  std::string message;
  std::string to_string() const;
};

// Named layers; the numbers are the engine's layer indices.
int layer_from_name(const std::string& name);
const char* layer_name(int layer);
inline constexpr int kIgnoreRaycastLayer = 2;

class SceneDoc {
 public:
  struct Node;
  ~SceneDoc();
  SceneDoc();
  SceneDoc(SceneDoc&&) noexcept;
  const nlohmann::json& settings() const { return settings_; }
  const std::string& name() const { return name_; }
  int build_index() const { return build_index_; }
  const std::string& file() const { return file_; }

 private:
  friend class SceneLoader;
  std::string file_, name_;
  int build_index_ = -1;
  nlohmann::json settings_ = nlohmann::json::object();
  std::vector<std::unique_ptr<Node>> roots_;
};

class SceneLoader {
 public:
  // Reads and checks a scene file; nullopt with `problems` filled when it is broken.
  static std::optional<SceneDoc> parse(World& world, const std::string& file, std::vector<SceneProblem>& problems);
  static std::optional<SceneDoc> parse_text(World& world, const std::string& text, const std::string& file,
                                            std::vector<SceneProblem>& problems);
  // Creates the scene's objects (not yet brought to life); returns them parents first.
  static std::vector<GameObject*> instantiate(World& world, const SceneDoc& doc);
  // Reads "scene" and "build_index" of every *.json in `folder` into the world's
  // scene list; duplicate names or build indices are problems.
  static bool load_catalog(World& world, const std::string& folder, std::vector<SceneProblem>& problems);
};

}  // namespace nw
