// A navigation mesh: the walkable surface of the level, built once from its static
// geometry, with the queries the antagonists need (nearest walkable point, paths,
// reachability).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/nav/build_settings.h"
#include "platform/nav/triangle_soup.h"

namespace nw::nav {

// How far around a point the mesh is searched for the nearest walkable spot: a box of
// these half sizes. Tall, because scene objects are placed by their pivot, which can sit
// well above or below the floor.
inline constexpr Vec3 kDefaultSearchExtents{2.0f, 4.0f, 2.0f};

enum class PathStatus {
  Complete,  // reaches the destination
  Partial,   // the destination cannot be reached; ends at the reachable point nearest to it
  Invalid,   // no path: a point is off the mesh
};

struct Path {
  PathStatus status = PathStatus::Invalid;
  std::vector<Vec3> corners;  // from the start to the end, both included
  float length() const;
};

class NavMesh;

struct BuildResult {
  std::shared_ptr<NavMesh> mesh;  // empty on failure
  std::string error;              // why the build failed, empty on success
  explicit operator bool() const { return mesh != nullptr; }
};

class NavMesh {
 public:
  // Builds from world-space triangles (y up). Never throws on bad input: empty or
  // malformed geometry, bad settings and Recast failures come back in `error`.
  static BuildResult build(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices,
                           const BuildSettings& settings = {});
  static BuildResult build(const TriangleSoup& soup, const BuildSettings& settings = {});

  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;
  ~NavMesh();

  // The nearest point on the walkable surface inside the box of `half_extents` around `p`.
  std::optional<Vec3> nearest_point(Vec3 p, Vec3 half_extents = kDefaultSearchExtents) const;
  // The shortest path's corners; both ends are first moved onto the mesh.
  Path find_path(Vec3 from, Vec3 to, Vec3 half_extents = kDefaultSearchExtents) const;
  // Whether a complete path leads from `from` to `to`.
  bool is_reachable(Vec3 from, Vec3 to, Vec3 half_extents = kDefaultSearchExtents) const;

  const BuildSettings& settings() const;
  int tile_count() const;
  int polygon_count() const;

  struct Impl;  // Detour's objects, shared with the agents

 private:
  explicit NavMesh(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  friend class NavAgents;
};

}  // namespace nw::nav
