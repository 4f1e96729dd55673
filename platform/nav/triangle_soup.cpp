/*
 * Gathers meshes, boxes and height fields into one shared vertex array and one index array. Each
 * adder notes the current vertex count, appends its world-space vertices, then writes indices
 * shifted by that count. Existing entries are never touched, so pieces can be added in any order.
 */
#include "platform/nav/triangle_soup.h"

namespace nw::nav {

void TriangleSoup::add_mesh(std::span<const Vec3> mesh_vertices,
                            std::span<const std::uint32_t> mesh_indices, const Mat4& to_world) {
  // Must be read before the vertices go in: after one box (24 vertices), mesh index 0 becomes 24.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (Vec3 v : mesh_vertices) vertices.push_back(to_world.transform_point(v));
  // Indices are copied as given; the build checks them, so a broken mesh is reported
  // there with the rest of the input instead of being dropped quietly here.
  for (std::uint32_t i : mesh_indices) indices.push_back(base + i);
}

void TriangleSoup::add_box(const Mat4& to_world, Vec3 h) {
  const Vec3 axes[3] = {{h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z}};
  for (int k = 0; k < 3; ++k) {
    for (float sign : {1.0f, -1.0f}) {
      Vec3 centre = axes[k] * sign;
      Vec3 u = axes[(k + 1) % 3];
      Vec3 v = axes[(k + 2) % 3];
      // Pick the tangent order that makes the quad clockwise seen from outside.
      if (sign > 0) std::swap(u, v);
      // Corners are not shared between faces, so a box adds 24 vertices and 36 indices.
      const Vec3 corners[4] = {centre - u - v, centre - u + v, centre + u + v, centre + u - v};
      const auto base = static_cast<std::uint32_t>(vertices.size());
      for (Vec3 c : corners) vertices.push_back(to_world.transform_point(c));
      for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
  }
}

bool TriangleSoup::add_height_field(Vec3 origin, float cell, int cells_x, int cells_z,
                                    std::span<const float> heights) {
  if (cells_x <= 0 || cells_z <= 0) return false;
  // Widened before adding one, so a huge cell count cannot overflow int.
  const auto row = static_cast<std::size_t>(cells_x) + 1;
  if (heights.size() < row * (static_cast<std::size_t>(cells_z) + 1)) return false;
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (int z = 0; z <= cells_z; ++z)
    for (int x = 0; x <= cells_x; ++x)
      vertices.push_back({origin.x + x * cell, origin.y + heights[z * row + x], origin.z + z * cell});
  for (int z = 0; z < cells_z; ++z) {
    for (int x = 0; x < cells_x; ++x) {
      const std::uint32_t p00 = base + static_cast<std::uint32_t>(z * row + x);
      const std::uint32_t p10 = p00 + 1;
      const std::uint32_t p01 = p00 + static_cast<std::uint32_t>(row);
      const std::uint32_t p11 = p01 + 1;
      // Wound to face up, matching the box's top. With cells_x = 2 and base 0, cell (1, 0) gives
      // triangles 1, 4, 5 and 1, 5, 2.
      for (std::uint32_t i : {p00, p01, p11, p00, p11, p10}) indices.push_back(i);
    }
  }
  return true;
}

}  // namespace nw::nav
