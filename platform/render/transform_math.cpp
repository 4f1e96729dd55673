/*
 * Builds the renderer's rotations and matrices and applies them to points and directions. Matrices
 * are addressed as at(row, col) and act on column vectors, so translation sits in column 3 and
 * multiply(a, b) applies b first. Both trs and view_matrix start from the three unit axes turned
 * by rotate, and they take their bottom row from a default-constructed Mat4.
 */
#include "platform/render/transform_math.h"

#include <algorithm>
#include <cmath>

namespace nw::gfx {

Vec3 rotate(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  // Shortcut for q * v * conjugate(q), which holds only for a unit quaternion. A 90 degree turn
  // about +y takes (0, 0, 1) to (1, 0, 0).
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

Quat axis_angle(Vec3 axis, float degrees) {
  Vec3 a = axis.normalized();
  // A quaternion holds half the angle because rotating applies it twice: 90 degrees stores sin and
  // cos of 45, both 0.7071.
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat compose(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Mat4 multiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, col);
      r.at(row, col) = s;
    }
  }
  return r;
}

Mat4 trs(Vec3 p, Quat q, Vec3 s) {
  Vec3 ax = rotate(q, {1, 0, 0}) * s.x;
  Vec3 ay = rotate(q, {0, 1, 0}) * s.y;
  Vec3 az = rotate(q, {0, 0, 1}) * s.z;
  Mat4 m;
  m.at(0, 0) = ax.x; m.at(1, 0) = ax.y; m.at(2, 0) = ax.z;
  m.at(0, 1) = ay.x; m.at(1, 1) = ay.y; m.at(2, 1) = ay.z;
  m.at(0, 2) = az.x; m.at(1, 2) = az.y; m.at(2, 2) = az.z;
  m.at(0, 3) = p.x;  m.at(1, 3) = p.y;  m.at(2, 3) = p.z;
  return m;
}

Mat4 view_matrix(Vec3 p, Quat q) {
  // Inverse of a rigid transform: transposed rotation, rotated negative translation.
  Vec3 ax = rotate(q, {1, 0, 0});
  Vec3 ay = rotate(q, {0, 1, 0});
  Vec3 az = rotate(q, {0, 0, 1});
  Mat4 m;
  // The rotated axes are rows here, where trs makes them columns. An unrotated camera at (0, 0,
  // -5) gets 5 in at(2, 3), so the world origin lies 5 in front of it.
  m.at(0, 0) = ax.x; m.at(0, 1) = ax.y; m.at(0, 2) = ax.z; m.at(0, 3) = -dot(ax, p);
  m.at(1, 0) = ay.x; m.at(1, 1) = ay.y; m.at(1, 2) = ay.z; m.at(1, 3) = -dot(ay, p);
  m.at(2, 0) = az.x; m.at(2, 1) = az.y; m.at(2, 2) = az.z; m.at(2, 3) = -dot(az, p);
  return m;
}

Mat4 perspective_matrix(float fov_y, float aspect, float n, float f) {
  Mat4 r;
  // Entries not set below must be zero, at(3, 3) included, so that w comes out as the view depth
  // alone.
  for (float& v : r.m) v = 0;
  float t = 1.0f / std::tan(fov_y * kDeg2Rad * 0.5f);
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  // With n = 1 and f = 3 these two entries are 2 and -3: z = 1 gives -1 / 1 = -1 and z = 3 gives 3
  // / 3 = 1. Equal planes would divide by zero.
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2.0f * f * n / (f - n);
  r.at(3, 2) = 1.0f;
  return r;
}

// There is no division by w, so this suits trs and view matrices but not a perspective one.
Vec3 transform_point(const Mat4& m, Vec3 p) {
  return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
          m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
          m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

// Leaves column 3 out, so translation has no effect; any scale in the matrix still changes the
// length.
Vec3 transform_direction(const Mat4& m, Vec3 v) {
  return {m.at(0, 0) * v.x + m.at(0, 1) * v.y + m.at(0, 2) * v.z,
          m.at(1, 0) * v.x + m.at(1, 1) * v.y + m.at(1, 2) * v.z,
          m.at(2, 0) * v.x + m.at(2, 1) * v.y + m.at(2, 2) * v.z};
}

float max_axis_scale(const Mat4& m) {
  float sx = Vec3{m.at(0, 0), m.at(1, 0), m.at(2, 0)}.length();
  float sy = Vec3{m.at(0, 1), m.at(1, 1), m.at(2, 1)}.length();
  float sz = Vec3{m.at(0, 2), m.at(1, 2), m.at(2, 2)}.length();
  return std::max({sx, sy, sz});
}

}  // namespace nw::gfx
