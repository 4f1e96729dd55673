/*
 * Checks generated meshes by geometry alone, with no window or GL context. Shapes are built,
 * passed to a helper that compares triangle winding with vertex normals, then measured by bounding
 * box and signed volume. The same two helpers judge meshes merged under a transform, so a part
 * turned inside out by mirroring shows up both in its winding and in its volume. The last test
 * spoils copies of a good box and compares the validator's messages word for word.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/mesh_data.h"
#include "platform/render/transform_math.h"

namespace nw::gfx {
namespace {

// Every triangle's clockwise front must face the way its vertex normals point,
// or back-face culling would hide the outside of the shape.
void expect_fronts_face_normals(const MeshData& m, const std::string& name) {
  // ASSERT leaves only this helper: a mesh that fails validation is not indexed below, but the
  // calling test carries on.
  ASSERT_EQ(validate_mesh(m), "") << name;
  int wrong = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    // The cross product is twice the triangle's area long, and its direction flips with the
    // winding. The normals are summed without scaling because only the sign of the dot product
    // matters; a right angle, giving 0, counts as wrong.
    Vec3 face = cross(b - a, c - a);
    Vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
    if (face.length() < 1e-7f) { ++wrong; continue; }  // zero-area triangles waste work
    if (dot(face, n) <= 0) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << name << ": triangles wound against their normals or of zero area";
  for (const Vec3& n : m.normals) EXPECT_NEAR(n.length(), 1.0f, 1e-4f) << name;
}

// Signed volume by the divergence theorem; positive when fronts face outward.
float signed_volume(const MeshData& m) {
  float v = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    // A triangle and the origin span a tetrahedron of signed volume a . (b x c) / 6. For the 2 x 1
    // x 4 box, the face at x = 1 has area 4 and adds 4 / 3; the six sides together give 8. The sum
    // means a volume only when the mesh is closed.
    v += dot(a, cross(b, c)) / 6.0f;
  }
  return v;
}

struct ShapeCase {
  const char* name;
  std::function<MeshData()> make;
  float volume;  // 0 for open shapes
  Vec3 lo, hi;
};

// Expected volumes are those of perfectly round shapes, and the 1% tolerance leaves room for flat
// sides: a 64-sided prism holds about 0.16% less than its cylinder. The cone stands on y = 0,
// while the other shapes are centred on the origin.
TEST(MeshGenerators, ShapesFaceOutwardAndHaveTheirSize) {
  const float pi = kPi;
  const ShapeCase cases[] = {
      {"box", [] { return make_box({2, 1, 4}); }, 8.0f, {-1, -0.5f, -2}, {1, 0.5f, 2}},
      {"plane", [] { return make_plane({10, 6}, 4); }, 0, {-5, 0, -3}, {5, 0, 3}},
      {"cylinder", [] { return make_cylinder(0.5f, 2, 64); }, pi * 0.25f * 2, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"cone", [] { return make_cone(1, 3, 64); }, pi * 3 / 3, {-1, 0, -1}, {1, 3, 1}},
      {"sphere", [] { return make_sphere(1, 48, 32); }, 4 * pi / 3, {-1, -1, -1}, {1, 1, 1}},
  };
  for (const ShapeCase& c : cases) {
    MeshData m = c.make();
    expect_fronts_face_normals(m, c.name);
    // Starting from a real vertex keeps the origin out of the bounds unless the shape reaches it.
    Vec3 lo = m.positions[0], hi = lo;
    for (const Vec3& p : m.positions) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    EXPECT_NEAR(lo.x, c.lo.x, 1e-3f) << c.name; EXPECT_NEAR(lo.y, c.lo.y, 1e-3f) << c.name; EXPECT_NEAR(lo.z, c.lo.z, 1e-3f) << c.name;
    EXPECT_NEAR(hi.x, c.hi.x, 1e-3f) << c.name; EXPECT_NEAR(hi.y, c.hi.y, 1e-3f) << c.name; EXPECT_NEAR(hi.z, c.hi.z, 1e-3f) << c.name;
    if (c.volume > 0) {
      EXPECT_NEAR(signed_volume(m), c.volume, c.volume * 0.01f) << c.name << " is not closed or faces inward";
    }
    ASSERT_EQ(m.uvs.size(), m.positions.size()) << c.name;
  }
}

TEST(MeshGenerators, PlaneFacesUpAndTilesItsUvs) {
  MeshData m = make_plane({4, 4}, 2, 3);
  for (const Vec3& n : m.normals) EXPECT_EQ(n, Vec3(0, 1, 0));
  float max_u = 0;
  for (const Vec2& uv : m.uvs) max_u = std::max(max_u, uv.x);
  EXPECT_FLOAT_EQ(max_u, 3.0f);
}

// A negative scale reverses the winding, so append_mesh has to turn the triangles back. The box
// adds 1 x 2 x 1 = 2 and the cone about 0.26; an inside-out cone would subtract instead, giving
// 1.74, far outside the 0.05 tolerance.
TEST(MeshGenerators, AppendedPartsKeepTheirOutsideEvenWhenMirrored) {
  MeshData merged;
  append_mesh(merged, make_box(), trs({3, 0, 0}, axis_angle({0, 1, 0}, 30), {1, 2, 1}));
  append_mesh(merged, make_cone(), trs({-3, 0, 0}, Quat::identity(), {-1, 1, 1}));  // mirrored in x
  expect_fronts_face_normals(merged, "merged");
  EXPECT_EQ(merged.triangle_count(), make_box().triangle_count() + make_cone().triangle_count());
  EXPECT_NEAR(signed_volume(merged), 2.0f + kPi * 0.25f / 3 * 1.0f, 0.05f);
}

TEST(MeshGenerators, ValidationNamesTheFault) {
  MeshData m = make_box();
  EXPECT_EQ(validate_mesh(m), "");
  struct Case { const char* what; std::function<void(MeshData&)> spoil; const char* message; };
  const Case cases[] = {
      {"index past the end", [](MeshData& d) { d.indices[5] = 999; }, "mesh index 999 is past the last vertex (24 vertices)"},
      {"missing normals", [](MeshData& d) { d.normals.pop_back(); }, "mesh has 23 normals for 24 vertices"},
      {"short uvs", [](MeshData& d) { d.uvs.resize(3); }, "mesh has 3 uvs for 24 vertices"},
      {"loose index", [](MeshData& d) { d.indices.push_back(0); }, "mesh index count 37 is not a positive multiple of 3"},
      {"empty", [](MeshData& d) { d = MeshData{}; }, "mesh has no vertices"},
      {"not a number", [](MeshData& d) { d.positions[2].y = std::nanf(""); }, "mesh has a position that is not a finite number"},
  };
  for (const Case& c : cases) {
    // A fresh copy per case means that one fault cannot hide or cause the next. The box has 24
    // vertices and 36 indices, which is where the 23 and 37 in the messages come from.
    MeshData d = m;
    c.spoil(d);
    EXPECT_EQ(validate_mesh(d), c.message) << c.what;
  }
}

}  // namespace
}  // namespace nw::gfx
