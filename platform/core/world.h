// The world: every object of the loaded scene and the survivors, the frame
// loop, timed routines, delayed calls, scenes, and the engine modules.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/asset_store.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/core/random.h"
#include "platform/core/system.h"
#include "platform/core/type_info.h"

namespace nw {

struct SceneEntry {
  std::string name;
  int build_index = -1;
  std::string file;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameTime& time() { return time_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Prefs& prefs() { return prefs_; }
  AssetStore& assets() { return assets_; }
  TypeRegistry& types() { return types_; }

  // ---- objects
  // A new active object at the root (or under `parent`); its components are
  // loaded and enabled as they are added when it is active.
  GameObject& create(std::string name, Transform* parent = nullptr);
  // Removal happens at the end of the frame (or after `delay` seconds of game time).
  void destroy(GameObject& obj, float delay = 0);
  void destroy(Component& c);
  void keep_across_loads(GameObject& obj);
  // Whether another object that survives scene loads already carries a
  // component of type T (a menu loaded again brings a second copy of its keepers).
  template <class T>
  bool another_survivor_has(const Component& self) {
    for (GameObject* o : objects_)
      if (o != &self.game_object() && !o->pending_destroy_ && o->transform().root().game_object().survives_loads_ &&
          o->get_component<T>())
        return true;
    return false;
  }

  // Active objects only. `name` may be a path "Parent/Child".
  Ref<GameObject> find(std::string_view name);
  Ref<GameObject> find_with_tag(std::string_view tag);
  std::vector<GameObject*> find_all_with_tag(std::string_view tag);
  template <class T>
  Ref<T> find_object_of_type() {
    for (GameObject* o : objects_)
      if (o->active_in_hierarchy() && !o->pending_destroy_)
        if (auto r = o->get_component<T>()) return r;
    return Ref<T>(nullptr, "FindObjectOfType");
  }
  template <class T>
  std::vector<T*> find_objects_of_type() {
    std::vector<T*> out;
    for (GameObject* o : objects_)
      if (o->active_in_hierarchy() && !o->pending_destroy_)
        for (T* c : o->get_components<T>()) out.push_back(c);
    return out;
  }
  // Any object, active or not, by name path from a root ("Canvas/Panel").
  GameObject* find_any(std::string_view path);
  const std::vector<GameObject*>& objects() const { return objects_; }
  std::vector<GameObject*> roots() const;
  size_t object_count() const { return objects_.size(); }

  // ---- scenes
  void add_scene(SceneEntry e);
  const std::vector<SceneEntry>& scene_list() const { return scenes_; }
  const SceneEntry* scene_by_name(std::string_view name) const;
  const SceneEntry* scene_by_index(int build_index) const;
  // Takes effect after the current frame has finished.
  void load_scene(std::string_view name);
  void load_scene(int build_index);
  int active_scene_index() const { return active_scene_index_; }
  const std::string& active_scene_name() const { return active_scene_name_; }
  // Called after every scene load, once the scene's objects are loaded and enabled.
  int add_scene_loaded_hook(std::function<void(World&, const SceneEntry&)> hook);
  void remove_scene_loaded_hook(int id);
  // Loads a scene now (between frames); false, with every problem logged, when it cannot.
  bool load_scene_now(const SceneEntry& e);
  bool has_pending_scene_load() const { return pending_scene_ != nullptr; }

  // ---- modules
  template <class T, class... A>
  T& add_system(A&&... args) {
    auto p = std::make_unique<T>(std::forward<A>(args)...);
    T& r = *p;
    systems_[std::type_index(typeid(T))] = std::move(p);
    rebuild_system_order();
    return r;
  }
  template <class T>
  T* system() {
    auto it = systems_.find(std::type_index(typeid(T)));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  void add_system_instance(std::type_index t, std::unique_ptr<System> s);

  // ---- the frame
  void frame(float real_delta);
  // Called by modules that deliver callbacks: runs `f`, and a missing reference
  // or script error ends only that step.
  template <class F>
  void guarded(const Component& c, F&& f) {
    try {
      f();
    } catch (const MissingReference& e) {
      report_missing(c, e.field());
    } catch (const std::exception& e) {
      report_error(c, e.what());
    }
  }
  void report_missing(const Component& c, const char* field);
  void report_error(const Component& c, const char* what);
  // Runs every behaviour on `obj` (active objects only).
  void for_each_behaviour(GameObject& obj, const std::function<void(Behaviour&)>& f);
  int missing_reference_count() const { return missing_count_; }

  // ---- routines and delayed calls
  RoutineHandle start_routine(Behaviour& owner, Routine r, const char* name);
  void stop_routine(RoutineHandle h);
  void stop_routines(const Behaviour& owner, std::string_view name = {});
  bool routine_running(RoutineHandle h) const;
  size_t routine_count() const;
  void invoke(Behaviour& b, std::string_view op, float delay, float rate);
  void cancel_invoke(const Behaviour& b, std::string_view op = {});
  bool is_invoking(const Behaviour& b, std::string_view op) const;
  // Calls a named operation on a component, guarded. False when it has none of that name.
  bool call_operation(Component& c, std::string_view op, const OpArg& arg = {});
  // Calls the operation on every behaviour of `obj` that has it. False when none did.
  bool send_message(GameObject& obj, std::string_view op, const OpArg& arg = {});

  // Engine side, used by GameObject.
  void on_component_added(GameObject& obj, Component& c);
  void on_object_activation(GameObject& obj, bool now_active);
  void on_component_enabled(Component& c, bool enabled);

 private:
  struct RoutineSlot;
  struct Invoke;
  void bring_to_life(GameObject& obj);
  void activate_component(Component& c);
  void deactivate_component(Component& c);
  void run_pending_starts();
  void resume_routines(bool end_of_frame_phase);
  void run_invokes();
  void remove_destroyed();
  void destroy_now(GameObject& obj);
  void unload_scene_objects();
  void compact_live();
  void rebuild_system_order();
  std::vector<System*> systems_snapshot() const;
  void index_object(GameObject& obj);

  GameTime time_;
  Log log_;
  Random random_;
  Prefs prefs_;
  AssetStore assets_;
  TypeRegistry types_;

  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objects_;  // every live object, creation order
  std::vector<Behaviour*> live_;      // behaviours that are enabled and active
  bool live_dirty_ = false;
  std::vector<Component*> pending_start_;
  std::vector<GameObject*> to_destroy_;
  std::vector<std::pair<double, Ref<GameObject>>> delayed_destroy_;
  std::vector<Component*> components_to_destroy_;

  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  uint64_t next_routine_id_ = 1;
  std::vector<Invoke> invokes_;

  std::vector<SceneEntry> scenes_;
  const SceneEntry* pending_scene_ = nullptr;
  int active_scene_index_ = -1;
  std::string active_scene_name_;
  std::vector<std::pair<int, std::function<void(World&, const SceneEntry&)>>> scene_hooks_;
  int next_hook_id_ = 1;

  std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
  std::vector<System*> system_order_;

  std::unordered_map<std::string, int> missing_seen_;
  int missing_count_ = 0;
  bool in_scene_load_ = false;
};

}  // namespace nw
