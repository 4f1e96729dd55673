// The base of every game script: the frame callbacks, physics callbacks,
// timed routines and delayed calls.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace nw {

class Collider;
struct Collision;

class Behaviour : public Component {
  NW_TYPE(Behaviour, Component)

  // Frame callbacks, in the frame's order.
  virtual void fixed_update() {}
  virtual void update() {}
  virtual void late_update() {}
  // Trigger volumes and contacts; `other` is the collider met.
  virtual void on_trigger_enter(Collider& other) {}
  virtual void on_trigger_exit(Collider& other) {}
  virtual void on_collision_enter(const Collision& c) {}
  virtual void on_collision_stay(const Collision& c) {}
  virtual void on_collision_exit(const Collision& c) {}

  // Runs the routine at once up to its first wait.
  RoutineHandle start_routine(Routine r, const char* name = nullptr);
  void stop_routine(RoutineHandle h);
  void stop_routine(std::string_view name);
  void stop_all_routines();

  // Calls a named operation of this script after `delay` seconds of game time,
  // and then every `rate` seconds for the repeating form.
  void invoke(std::string_view op, float delay);
  void invoke_repeating(std::string_view op, float delay, float rate);
  void cancel_invoke();
  void cancel_invoke(std::string_view op);
  bool is_invoking(std::string_view op) const;

  // Shortcuts scripts use everywhere.
  class GameTime& time() const;
  class Random& random() const;
  void debug_log(std::string_view text) const;
};

}  // namespace nw
