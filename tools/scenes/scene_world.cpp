/*
 * Builds a headless game world, loads scenes into it and lets checks query the result. Loading
 * goes either through the catalog or through a single file registered as an extra scene; both set
 * a mark in the log, from which complaints() later reads. The free functions inspect objects by
 * type name and reach a script's references by running its describe() with a collecting visitor.
 */
#include "tools/scenes/scene_world.h"

#include <unistd.h>

#include <filesystem>

#include "app/game_setup.h"
#include "game/BetweenScenesValues.h"
#include "platform/anim/anim.h"
#include "platform/input/input.h"

namespace scene_checks {

SceneWorld::SceneWorld() {
  static int n = 0;
  // Each world gets its own preferences file, so worlds alive at the same time do not share saved
  // values.
  prefs_file_ = (std::filesystem::temp_directory_path() /
                 ("nw_scenes_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(n++) + ".json")).string();
  w.assets().set_root(".");
  w.log().set_echo_level(nw::LogLevel::Error);
  w.prefs().open(prefs_file_, &w.log());
  // A fixed seed makes the world's random sequence start the same way in each run.
  w.random().set_seed(1);
  nw::register_all_types(w.types());
  nw::input(w).set_screen_size({1280, 720});
  nw::Settings settings;
  nw::add_modules(w, settings, /*headless=*/true);
  // These are statics and outlive any one world, so they are reset here or a value left by an
  // earlier world would carry over.
  BetweenScenesValues::difficultyEasy = false;
  BetweenScenesValues::difficultyMedium = false;
  BetweenScenesValues::difficultyHard = false;
}

SceneWorld::~SceneWorld() {
  for (nw::GameObject* root : w.roots()) w.destroy(*root);
  w.frame(0);
  std::filesystem::remove(prefs_file_);
}

bool SceneWorld::load(const std::string& scene, std::string* problems) {
  std::vector<nw::SceneProblem> ps;
  if (w.scene_list().empty()) nw::SceneLoader::load_catalog(w, "scenes", ps);
  std::string all;
  for (auto& p : ps) all += p.to_string() + "\n";
  const nw::SceneEntry* e = w.scene_by_name(scene);
  if (!e) all += "no scene named \"" + scene + "\" in scenes/\n";
  // The mark is taken before loading, so complaints() also covers messages logged during the load
  // itself.
  log_mark_ = w.log().lines().size();
  bool ok = e && ps.empty() && w.load_scene_now(*e);
  if (!ok)
    for (size_t i = log_mark_; i < w.log().lines().size(); ++i) all += w.log().lines()[i].text + "\n";
  if (problems) *problems = all;
  return ok;
}

bool SceneWorld::load_file(const std::string& file, std::string* problems) {
  std::vector<nw::SceneProblem> ps;
  auto doc = nw::SceneLoader::parse(w, file, ps);
  std::string all;
  for (auto& p : ps) all += p.to_string() + "\n";
  if (problems) *problems = all;
  if (!doc) return false;
  // The suffix and the offset set the copy apart from its original: a scene "X" with build index 1
  // is registered as "X_copy" with 101.
  w.add_scene({doc->name() + "_copy", doc->build_index() + 100, file});
  log_mark_ = w.log().lines().size();
  return w.load_scene_now(*w.scene_by_name(doc->name() + "_copy"));
}

void SceneWorld::step(double seconds, float dt) {
  // Adding 0.5 rounds to the nearest frame count. One second at the default dt divides to just
  // under 60, because the float is slightly above 1/60, and plain truncation would run 59 frames.
  // dt must not be zero.
  int frames = static_cast<int>(seconds / dt + 0.5);
  for (int i = 0; i < frames; ++i) w.frame(dt);
}

nw::GameObject* SceneWorld::at(const std::string& path) { return w.find_any(path); }

std::vector<std::string> SceneWorld::complaints() {
  std::vector<std::string> out;
  const auto& lines = w.log().lines();
  for (size_t i = log_mark_; i < lines.size(); ++i)
    if (lines[i].level >= nw::LogLevel::Warning) out.push_back(lines[i].text);
  return out;
}

nw::Component* component(const nw::GameObject& o, const std::string& type) {
  // Climbs from each component's own type through its bases, so a base type's name also finds a
  // derived component. The first match in component order is returned.
  for (auto& c : o.components())
    for (const nw::TypeInfo* t = &c->type(); t; t = t->base)
      if (type == t->name) return c.get();
  return nullptr;
}

namespace {
class RefCollector : public nw::FieldVisitorBase {
 public:
  std::vector<std::pair<std::string, nw::GameObject*>> found;
  // Unset references are recorded with a null target instead of being skipped, so a caller can
  // report them by name.
  void visit(const char* name, nw::RefBase& r) override { found.push_back({name, r.valid() ? r.object() : nullptr}); }
  void visit(const char* name, nw::RefListBase& l) override {
    // List entries are named by position, such as "spots[0]"; an empty list adds nothing.
    for (size_t i = 0; i < l.size(); ++i)
      found.push_back({std::string(name) + "[" + std::to_string(i) + "]", l.at(i).valid() ? l.at(i).object() : nullptr});
  }
};
}  // namespace

std::vector<std::pair<std::string, nw::GameObject*>> references(nw::Component& script) {
  RefCollector v;
  nw::Describe d(v);
  script.describe(d);
  return v.found;
}

nw::GameObject* reference(nw::Component& script, const std::string& field) {
  for (auto& [name, target] : references(script))
    if (name == field) return target;
  return nullptr;
}

std::vector<std::string> clips_of(const nw::GameObject& o) {
  auto a = o.get_component<nw::Animation>();
  return a ? a->clip_names() : std::vector<std::string>{};
}

std::vector<nw::GameObject*> carriers(nw::World& w, const std::string& type) {
  std::vector<nw::GameObject*> out;
  for (nw::GameObject* o : w.objects())
    if (component(*o, type)) out.push_back(o);
  return out;
}

}  // namespace scene_checks
