// Agents that walk a navigation mesh: each is given a destination and, every frame,
// moves along its path with a speed limit, an acceleration limit and a stopping
// distance, turning to face the way it moves.
//
// Steering is our own, over Detour path corridors, rather than DetourCrowd: the crowd
// has no stopping distance (it always walks onto the destination and only slows
// within two radii of it), no turning, and spends its time on separating agents from
// each other, which a level with one maniac never needs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/nav/nav_mesh.h"

namespace nw::nav {

struct AgentParams {
  float speed = 3.5f;           // top speed, metres per second
  float acceleration = 8.0f;    // metres per second squared, also used to brake
  float angular_speed = 120.0f; // degrees per second
  float stopping_distance = 0;  // stops this far short of the destination, along the path
  // Kept for the owner (colliders, debug drawing); steering does not need them, since
  // the mesh is already cut back from the walls by its build radius and height.
  float radius = 0.5f;
  float height = 2.0f;
  bool update_rotation = true;  // turn toward the direction of movement
};

// Names an agent. Stays detectably stale after the agent is removed: every call with
// it then does nothing and reads as empty.
struct AgentId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  constexpr bool operator==(const AgentId&) const = default;
};

class NavAgents {
 public:
  explicit NavAgents(std::shared_ptr<NavMesh> mesh);
  NavAgents(const NavAgents&) = delete;
  NavAgents& operator=(const NavAgents&) = delete;
  ~NavAgents();

  const std::shared_ptr<NavMesh>& mesh() const { return mesh_; }

  // Places a new agent at the nearest point of the mesh. An agent placed too far from
  // the mesh still exists but is off it (on_mesh() false) and stands still until warped.
  AgentId add_agent(Vec3 position, const AgentParams& params = {});
  bool remove_agent(AgentId id);
  bool valid(AgentId id) const;
  std::size_t agent_count() const;

  // Moves every agent on by `dt` seconds of game time; a zero or negative step changes
  // nothing, so a stopped clock freezes the agents where they stand.
  void update(float dt);

  // Plans a path to the nearest point of the mesh to `point`. When that point cannot be
  // reached (an island), the agent walks to the reachable point nearest to it and
  // path_status() reads Partial. Returns false, leaving the agent as it was, when the
  // agent is off the mesh or nothing of the mesh lies near `point`. Setting the same
  // point again costs nothing; moving it a little, as a chased player does, is cheap.
  bool set_destination(AgentId id, Vec3 point);
  // Drops the path; the agent brakes to a stop where it is.
  void reset_path(AgentId id);
  // Puts the agent on the mesh point nearest to `position` with no path and no motion,
  // as when a hidden character is shown somewhere else. Returns false, leaving the
  // agent as it was, when nothing of the mesh lies near `position`.
  bool warp(AgentId id, Vec3 position);

  // How far around a point the mesh is searched when adding, warping and setting
  // destinations.
  void set_search_extents(Vec3 half_extents) { search_extents_ = half_extents; }
  Vec3 search_extents() const { return search_extents_; }

  AgentParams params(AgentId id) const;
  // Negative speeds, accelerations and distances are taken as 0.
  void set_params(AgentId id, const AgentParams& params);
  void set_speed(AgentId id, float speed);
  void set_stopping_distance(AgentId id, float distance);
  void set_update_rotation(AgentId id, bool on);

  // While stopped the agent keeps its path but brakes to a halt; clearing it walks on.
  bool is_stopped(AgentId id) const;
  void set_stopped(AgentId id, bool stopped);

  bool on_mesh(AgentId id) const;
  Vec3 position(AgentId id) const;
  // What the agent actually moved over the last update, per second.
  Vec3 velocity(AgentId id) const;
  // Where steering wanted to go over the last update, per second (zero once arrived).
  Vec3 desired_velocity(AgentId id) const;
  Quat rotation(AgentId id) const;
  // Lets the owner turn the agent itself (for instance while update_rotation is off).
  void set_rotation(AgentId id, Quat rotation);

  // True from a successful set_destination until reset_path, warp or a failed plan;
  // it stays true while the agent waits at the end of its path.
  bool has_path(AgentId id) const;
  PathStatus path_status(AgentId id) const;  // Invalid without a path
  // The snapped destination last set, or the agent's position when it has no path. The
  // path itself ends short of it when Partial.
  Vec3 destination(AgentId id) const;
  // Distance left along the path to its end; 0 without a path.
  float remaining_distance(AgentId id) const;
  // The path's corners from the agent's position to the end of its path.
  std::vector<Vec3> path_corners(AgentId id) const;

 private:
  struct Agent;
  Agent* find(AgentId id) const;
  bool replan(Agent& a, Vec3 target_point, std::uint32_t target_poly);
  void refresh_corners(Agent& a);
  float steering_remaining(const Agent& a) const;
  float measured_remaining(const Agent& a) const;
  std::vector<Vec3> corners_of(const Agent& a) const;
  void step(Agent& a, float dt);

  std::shared_ptr<NavMesh> mesh_;
  std::vector<std::unique_ptr<Agent>> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::vector<std::uint32_t> scratch_polys_;
  Vec3 search_extents_ = kDefaultSearchExtents;
};

}  // namespace nw::nav
