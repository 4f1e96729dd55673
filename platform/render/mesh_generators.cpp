/*
 * Builds box, plane, cylinder, cone and sphere meshes in code, checks a mesh before upload, and
 * merges one mesh into another. The generators append vertices first, then join them into
 * clockwise triangles by index, either the one add_vertex returned or one worked out from the
 * order of appending. A corner that needs a second normal or uv is stored again, since a vertex
 * carries one of each.
 */
#include <cmath>
#include <string>

#include "platform/render/mesh_data.h"
#include "platform/render/transform_math.h"

namespace nw::gfx {
namespace {

// Positions, normals and uvs grow together here, which keeps the three lists in step, and
// appending leaves indices handed out earlier valid.
uint32_t add_vertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// Corners given clockwise as seen from the front: bottom-left, top-left, top-right, bottom-right.
void add_quad(MeshData& m, uint32_t bl, uint32_t tl, uint32_t tr, uint32_t br) {
  m.indices.insert(m.indices.end(), {bl, tl, tr, bl, tr, br});
}

}  // namespace

// Reports the first problem found, in an order that lets later tests lean on earlier ones:
// positions are known to exist before the indices are compared with their count.
std::string validate_mesh(const MeshData& m) {
  if (m.positions.empty()) return "mesh has no vertices";
  if (m.normals.size() != m.positions.size())
    return "mesh has " + std::to_string(m.normals.size()) + " normals for " +
           std::to_string(m.positions.size()) + " vertices";
  if (!m.uvs.empty() && m.uvs.size() != m.positions.size())
    return "mesh has " + std::to_string(m.uvs.size()) + " uvs for " +
           std::to_string(m.positions.size()) + " vertices";
  if (m.indices.empty() || m.indices.size() % 3 != 0)
    return "mesh index count " + std::to_string(m.indices.size()) + " is not a positive multiple of 3";
  for (uint32_t i : m.indices) {
    if (i >= m.positions.size())
      return "mesh index " + std::to_string(i) + " is past the last vertex (" +
             std::to_string(m.positions.size()) + " vertices)";
  }
  for (const Vec3& p : m.positions) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "mesh has a position that is not a finite number";
  }
  return {};
}

MeshData make_box(Vec3 size) {
  MeshData m;
  Vec3 h = size * 0.5f;
  // Each face: its outward normal and the direction that reads as "up" on it.
  const Vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  const Vec3 ups[6] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int f = 0; f < 6; ++f) {
    Vec3 n = normals[f];
    Vec3 v = ups[f];
    // For the face with n = (0, 0, -1) and v = (0, 1, 0) this gives (1, 0, 0): looking along +z, x
    // runs to the right. Swapping the operands would mirror the face and turn its winding inside
    // out.
    Vec3 u = cross(n, v);  // right, as seen from outside
    Vec3 c = scale(n, h);
    Vec3 du = scale(u, h), dv = scale(v, h);
    uint32_t bl = add_vertex(m, c - du - dv, n, {0, 0});
    uint32_t tl = add_vertex(m, c - du + dv, n, {0, 1});
    uint32_t tr = add_vertex(m, c + du + dv, n, {1, 1});
    uint32_t br = add_vertex(m, c + du - dv, n, {1, 0});
    add_quad(m, bl, tl, tr, br);
  }
  return m;
}

MeshData make_plane(Vec2 size, int subdivisions, float uv_tiles) {
  MeshData m;
  int n = std::max(1, subdivisions);
  for (int iz = 0; iz <= n; ++iz) {
    for (int ix = 0; ix <= n; ++ix) {
      float fx = float(ix) / n, fz = float(iz) / n;
      add_vertex(m, {(fx - 0.5f) * size.x, 0, (fz - 0.5f) * size.y}, {0, 1, 0}, {fx * uv_tiles, fz * uv_tiles});
    }
  }
  // Seen from above, x runs right and z runs up the view.
  auto at = [n](int ix, int iz) { return uint32_t(iz * (n + 1) + ix); };
  // Rows of n + 1 vertices follow one another in z. With n = 2 there are 9 vertices, and the quad
  // at (1, 0) takes corners 1, 4, 5 and 2.
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) add_quad(m, at(ix, iz), at(ix, iz + 1), at(ix + 1, iz + 1), at(ix + 1, iz));
  return m;
}

namespace {

// A disc of `segments` at height y. Facing +y its rim runs clockwise with
// falling angle; facing -y with rising angle.
void add_disc(MeshData& m, float radius, float y, int segments, bool up) {
  Vec3 n{0, up ? 1.0f : -1.0f, 0};
  uint32_t centre = add_vertex(m, {0, y, 0}, n, {0.5f, 0.5f});
  // The rim has segments + 1 points, the last at the angle of the first, so i + 1 stays in range
  // for the final triangle without wrapping.
  uint32_t first = uint32_t(m.positions.size());
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * i / segments;
    float c = std::cos(a), s = std::sin(a);
    add_vertex(m, {radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
  }
  for (int i = 0; i < segments; ++i) {
    uint32_t a = first + i, b = first + i + 1;
    if (up) m.indices.insert(m.indices.end(), {centre, b, a});
    else m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

}  // namespace

MeshData make_cylinder(float radius, float height, int segments) {
  MeshData m;
  segments = std::max(3, segments);
  float y0 = -height * 0.5f, y1 = height * 0.5f;
  // Seen from outside, a rising angle runs to the right.
  for (int i = 0; i <= segments; ++i) {
    // The last column lies on the first but has u = 1, not 0; sharing one would squeeze the whole
    // texture backwards into the final segment.
    float a = 2 * kPi * i / segments;
    Vec3 n{std::cos(a), 0, std::sin(a)};
    float u = float(i) / segments;
    add_vertex(m, {n.x * radius, y0, n.z * radius}, n, {u, 0});
    add_vertex(m, {n.x * radius, y1, n.z * radius}, n, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    uint32_t b = 2 * i;
    add_quad(m, b, b + 1, b + 3, b + 2);
  }
  add_disc(m, radius, y1, segments, true);
  add_disc(m, radius, y0, segments, false);
  return m;
}

MeshData make_cone(float radius, float height, int segments) {
  MeshData m;
  segments = std::max(3, segments);
  // The side normal leans up by the angle whose tangent is radius / height. For 0.5 and 1 it is
  // about 0.894 outward and 0.447 up, at right angles to the side, which runs (-0.5, 1) from base
  // to tip.
  float slope = std::atan2(radius, height);
  auto side_normal = [&](float a) {
    return Vec3{std::cos(a) * std::cos(slope), std::sin(slope), std::sin(a) * std::cos(slope)};
  };
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    float am = (a0 + a1) * 0.5f;
    uint32_t p0 = add_vertex(m, {radius * std::cos(a0), 0, radius * std::sin(a0)}, side_normal(a0), {float(i) / segments, 0});
    // This segment gets a tip of its own, with the normal of its middle angle; a shared tip could
    // hold just one direction.
    uint32_t tip = add_vertex(m, {0, height, 0}, side_normal(am), {(i + 0.5f) / segments, 1});
    uint32_t p1 = add_vertex(m, {radius * std::cos(a1), 0, radius * std::sin(a1)}, side_normal(a1), {float(i + 1) / segments, 0});
    m.indices.insert(m.indices.end(), {p0, tip, p1});
  }
  add_disc(m, radius, 0, segments, false);
  return m;
}

MeshData make_sphere(float radius, int segments, int rings) {
  MeshData m;
  segments = std::max(3, segments);
  // With a single ring both pole tests below would hold at once and no triangle would be left.
  rings = std::max(2, rings);
  for (int i = 0; i <= rings; ++i) {
    float theta = kPi * i / rings;  // 0 at the top
    for (int j = 0; j <= segments; ++j) {
      float phi = 2 * kPi * j / segments;
      Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      add_vertex(m, n * radius, n, {float(j) / segments, 1 - float(i) / rings});
    }
  }
  auto at = [segments](int i, int j) { return uint32_t(i * (segments + 1) + j); };
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      uint32_t tl = at(i, j), tr = at(i, j + 1), bl = at(i + 1, j), br = at(i + 1, j + 1);
      // The pole rows would make zero-area triangles; leave those out.
      if (i != 0) m.indices.insert(m.indices.end(), {bl, tl, tr});
      if (i != rings - 1) m.indices.insert(m.indices.end(), {bl, tr, br});
    }
  }
  return m;
}

void append_mesh(MeshData& into, const MeshData& part, const Mat4& world) {
  uint32_t base = uint32_t(into.positions.size());
  bool uvs = !part.uvs.empty();
  // The uvs must end up empty or one per position. A part without them gets default ones if `into`
  // has some; earlier vertices are filled in if the part is the first to bring them.
  if (!uvs && !into.uvs.empty()) into.uvs.resize(into.positions.size() + part.positions.size());
  if (uvs && into.uvs.size() < into.positions.size()) into.uvs.resize(into.positions.size());
  // Normals go through the inverse transpose; cofactors give it up to a scale.
  Vec3 c0{world.at(0, 0), world.at(1, 0), world.at(2, 0)};
  Vec3 c1{world.at(0, 1), world.at(1, 1), world.at(2, 1)};
  Vec3 c2{world.at(0, 2), world.at(1, 2), world.at(2, 2)};
  // For a stretch of 2 along x these are (1, 0, 0), (0, 2, 0) and (0, 0, 2), so a normal along (1,
  // 1, 0) turns toward (1, 2, 0), square to the stretched surface.
  Vec3 k0 = cross(c1, c2), k1 = cross(c2, c0), k2 = cross(c0, c1);
  float det = dot(c0, k0);
  // Cofactors are the inverse transpose times the determinant, so under a mirroring transform the
  // normals would point inward without this sign.
  float sign = det < 0 ? -1.0f : 1.0f;
  for (size_t i = 0; i < part.positions.size(); ++i) {
    into.positions.push_back(transform_point(world, part.positions[i]));
    Vec3 n = part.normals[i];
    into.normals.push_back(((k0 * n.x + k1 * n.y + k2 * n.z) * sign).normalized());
    if (uvs) into.uvs.push_back(part.uvs[i]);
  }
  for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    // A mirroring transform turns the winding inside out; put it back.
    if (det < 0) into.indices.insert(into.indices.end(), {base + part.indices[t], base + part.indices[t + 2], base + part.indices[t + 1]});
    else into.indices.insert(into.indices.end(), {base + part.indices[t], base + part.indices[t + 1], base + part.indices[t + 2]});
  }
}

}  // namespace nw::gfx
