// A world set up as the game sets one up (every script and engine module,
// headless), that loads the real scenes from scenes/ and answers the scene
// checks' questions: objects by path, components by type name, reference
// fields by name, and what the log complained about.
#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace scene_checks {

class SceneWorld {
 public:
  SceneWorld();
  ~SceneWorld();
  SceneWorld(const SceneWorld&) = delete;
  SceneWorld& operator=(const SceneWorld&) = delete;

  nw::World w;

  // Loads a scene of the catalog in scenes/ by name; false with the problems.
  bool load(const std::string& scene, std::string* problems = nullptr);
  // Loads a scene file from anywhere (a changed copy); false with the problems.
  bool load_file(const std::string& file, std::string* problems = nullptr);
  void step(double seconds, float dt = 1.0f / 60.0f);

  // Any object, shown or not, by its path; nullptr when there is none.
  nw::GameObject* at(const std::string& path);
  // Warnings and errors the log has written since the last load.
  std::vector<std::string> complaints();

 private:
  size_t log_mark_ = 0;
  std::string prefs_file_;
};

// The component of the type named `type` on `o` (or one derived from it), or nullptr.
nw::Component* component(const nw::GameObject& o, const std::string& type);
// The object a script's reference field points at; nullptr when it is empty
// or the script has no such field.
nw::GameObject* reference(nw::Component& script, const std::string& field);
// Every reference field of a script, by name, with its target (nullptr when empty).
std::vector<std::pair<std::string, nw::GameObject*>> references(nw::Component& script);
// The clip names of the Animation on `o`; empty when it has none.
std::vector<std::string> clips_of(const nw::GameObject& o);
// Every object of the world (shown or not) whose script list holds `type`.
std::vector<nw::GameObject*> carriers(nw::World& w, const std::string& type);

}  // namespace scene_checks
