// The navigation agent component and the module that builds the scene's
// navigation mesh from its static solid colliders when a scene loads.
#pragma once

#include "platform/core/core.h"
#include "platform/nav/nav.h"

namespace nw {

class NavMeshAgent : public Component {
  NW_TYPE(NavMeshAgent, Component)
  float speed = 3.5f;
  float angular_speed = 120.0f;  // degrees per second
  float acceleration = 8.0f;
  float stopping_distance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  bool update_rotation = true;
  bool is_stopped = false;
  void describe(Describe& d) override;

  // Snaps `target` to the mesh and starts walking there; false when no path.
  bool set_destination(Vec3 target);
  Vec3 destination() const { return destination_; }
  Vec3 velocity() const;
  Vec3 desired_velocity() const;
  float remaining_distance() const;
  bool has_path() const;
  bool path_pending() const { return false; }
  void reset_path();
  // Places the agent at the nearest point on the mesh.
  bool warp(Vec3 position);
  void set_speed(float s);
  void set_stopping_distance(float d);
  void set_update_rotation(bool on);
  void set_is_stopped(bool s);

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  // Engine side.
  nav::AgentId agent;
  Vec3 destination_;
};

namespace navigation {
// Nearest point on the mesh within `max_distance`, or nothing.
std::optional<Vec3> sample_position(World& w, Vec3 near, float max_distance);
// Whether a complete path joins two points.
bool reachable(World& w, Vec3 from, Vec3 to);
// Rebuilds the mesh from the scene's static solid colliders now.
bool rebuild(World& w, std::string* error = nullptr);
// Straight-path corners from one point to another; empty when no path.
std::vector<Vec3> path(World& w, Vec3 from, Vec3 to);
}  // namespace navigation

void register_nav_types(TypeRegistry& r);
// Creates the module now, so it hears the first scene's settings.
void add_nav_system(World& w);

}  // namespace nw
