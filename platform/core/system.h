// Engine modules (physics, animation, audio, interface, rendering) hook into
// the frame through this interface; the world calls them at fixed points.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace nw {

class World;

class System {
 public:
  virtual ~System() = default;
  // Lower runs first within each hook.
  virtual int order() const { return 0; }
  // 1. input: this frame's touches and keys; pointer events.
  virtual void begin_frame(World&) {}
  // 2. inside each fixed step, after the scripts' physics step.
  virtual void fixed_step(World&, float dt) {}
  // 5. after ticks and routines: animation.
  virtual void animate(World&, float dt) {}
  // 6. after the late tick: audio sync, rendering.
  virtual void late_frame(World&) {}
  // 7. end of frame, after end-of-frame routines and removal.
  virtual void end_frame(World&) {}
  // A scene's own settings block ("settings" in the scene file), before its objects load.
  virtual void scene_settings(World&, const nlohmann::json& settings) {}
  // After a scene's objects exist and have been loaded and enabled.
  virtual void scene_loaded(World&) {}
  // Before a scene's objects are removed.
  virtual void scene_unloading(World&) {}
};

}  // namespace nw
