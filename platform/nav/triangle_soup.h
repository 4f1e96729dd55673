// World-space triangles gathered from the level's static geometry, the input of a
// navigation mesh build.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace nw::nav {

struct TriangleSoup {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  bool empty() const { return indices.empty(); }
  std::size_t triangle_count() const { return indices.size() / 3; }

  // Appends a mesh given in its own space, moved into the world by `to_world`.
  void add_mesh(std::span<const Vec3> mesh_vertices, std::span<const std::uint32_t> mesh_indices,
                const Mat4& to_world = Mat4::identity());
  // Appends a closed box of the given half size, centred on the origin of `to_world`.
  // Faces are clockwise seen from outside, as the game's own meshes are.
  void add_box(const Mat4& to_world, Vec3 half_extents);
  // Appends a terrain: `heights` holds (cells_x + 1) * (cells_z + 1) samples, x running
  // fastest, the first at `origin`; each cell is `cell` metres square. Returns false and
  // adds nothing when the grid is empty or there are too few samples.
  bool add_height_field(Vec3 origin, float cell, int cells_x, int cells_z,
                        std::span<const float> heights);
};

}  // namespace nw::nav
