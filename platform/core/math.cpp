/*
 * Vector, quaternion and matrix arithmetic for transforms and cameras. Angles go in and out in
 * degrees and are turned into radians inside. Products apply the right-hand factor first, for
 * quaternions and matrices alike, and the Euler functions depend on that order. Degenerate input
 * such as a zero quaternion is mostly caught by small thresholds and answered with a neutral
 * value.
 */
#include "platform/core/math.h"

namespace nw {

float angle_between(Vec3 a, Vec3 b) {
  float d = std::sqrt(a.sqr_length() * b.sqr_length());
  // A zero vector has no direction, so the angle is given as 0 instead of dividing by zero.
  if (d < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos gives NaN; hence the clamp. For
  // (1,0,0) and (0,2,0), d is 2 and the dot product 0, which gives 90.
  return std::acos(std::clamp(dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 move_towards(Vec3 current, Vec3 target, float max_delta) {
  Vec3 d = target - current;
  float l = d.length();
  // Returning the target itself prevents overshoot and ends the motion exactly: from 0 to 10 in
  // steps of 3 the values are 3, 6, 9, 10. The second test keeps the division below away from zero
  // when max_delta is negative.
  if (l <= max_delta || l < 1e-9f) return target;
  return current + d / l * max_delta;
}

Quat Quat::angle_axis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  // A quaternion holds half the angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
  Quat qx = angle_axis(d.x, {1, 0, 0});
  Quat qy = angle_axis(d.y, {0, 1, 0});
  Quat qz = angle_axis(d.z, {0, 0, 1});
  // Turns about z first, then x, then y. euler_angles() takes apart this same order, so the two
  // must change together.
  return qy * qx * qz;
}

// Expects orthonormal axes. Each branch solves for one quaternion component from the diagonal,
// with s being four times that component, and gets the others by dividing by s. Choosing the
// branch by trace and largest diagonal entry keeps s at 2 or more. A half turn about y has the
// diagonal -1, 1, -1, so the third branch runs with s = 4 and gives (0, 1, 0, 0).
static Quat from_basis(Vec3 r, Vec3 u, Vec3 f) {
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

// Gives the rotation that carries +z onto `forward`. `up` is only a hint: the true up axis is
// worked out again from the other two, so the inputs need not be perpendicular.
Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqr_length() < 1e-12f) return identity();
  Vec3 r = cross(up, f);
  if (r.sqr_length() < 1e-12f) {
    // Looking straight along `up`: any right vector will do.
    r = cross(Vec3{0, 0, 1}, f);
    // Needed when `forward` lies along z itself, where the previous cross product vanishes too.
    if (r.sqr_length() < 1e-12f) r = cross(Vec3{1, 0, 0}, f);
  }
  r = r.normalized();
  Vec3 u = cross(f, r);
  return from_basis(r, u, f);
}

static float wrap360(float deg) {
  float v = std::fmod(deg, 360.0f);
  // fmod keeps the sign of its input, so -90 is still -90 here and becomes 270.
  if (v < 0) v += 360.0f;
  if (v >= 360.0f - 1e-4f && v < 360.0f) v = 0;
  return v;
}

// Reads the angles back from the matrix of the y-x-z product, where m12 is minus the sine of x.
// Since asin covers only -90 to 90, the result can differ from the angles put in while meaning the
// same rotation: euler(100, 0, 0) comes back as about (80, 180, 180).
Vec3 Quat::euler_angles() const {
  Quat q = normalized();
  // Rotation matrix entries needed for the y-x-z order.
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  float m20 = 2 * (q.x * q.z - q.w * q.y);
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Within about a quarter of a degree of x = ±90, the y and z turns share one axis and cannot be
  // separated. The other branch sets z to 0 and gives y the whole turn: (90, 30, 10) reads back as
  // about (90, 20, 0).
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {
    y = std::atan2(-m20, m00);
    z = 0;
  }
  return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat Quat::inverse() const {
  float n = x * x + y * y + z * z + w * w;
  if (n < 1e-12f) return identity();
  // Dividing by the squared length makes this the true inverse for quaternions that are not of
  // unit length as well.
  return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-12f) return identity();
  return {x / n, y / n, z / n, w / n};
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y,
          w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w,
          w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix, using two cross products. The quaternion must be of unit
// length, as it is not normalised here.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float angle_between(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped; without fabs they
  // would read as 360 degrees apart.
  float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  // Close to 1 the result is mostly rounding, so angles under roughly 0.16 degrees are reported as
  // 0.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float d = dot(a, b);
  // Flipping b keeps the rotation but takes the shorter way round.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // For nearly equal rotations sin(th) goes to zero and the weights below would lose precision, so
  // a normalised straight blend is used.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat rotate_towards(Quat from, Quat to, float max_degrees) {
  float ang = angle_between(from, to);
  // Also avoids dividing by a zero angle. Otherwise the step is a share of the way: 90 degrees
  // apart with a limit of 30 gives t = 1/3.
  if (ang < 1e-4f) return to;
  return slerp(from, to, std::min(1.0f, max_degrees / ang));
}

// Scales first, then rotates, then translates: each rotation column is multiplied by its axis
// scale. With no rotation, scale 2 and offset (5,0,0), the point (1,0,0) lands on (7,0,0). The
// bottom row is not written here and comes from Mat4's default value.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
  q = q.normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Mat4 r;
  r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r.at(1, 0) = (2 * (xy + wz)) * s.x;
  r.at(2, 0) = (2 * (xz - wy)) * s.x;
  r.at(0, 1) = (2 * (xy - wz)) * s.y;
  r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r.at(2, 1) = (2 * (yz + wx)) * s.y;
  r.at(0, 2) = (2 * (xz + wy)) * s.z;
  r.at(1, 2) = (2 * (yz - wx)) * s.z;
  r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

// The camera looks along +z: the last row copies z into w, and after the divide z = n maps to -1
// and z = f to 1. Needs n and f to differ and a non-zero aspect.
Mat4 Mat4::perspective(float fov_y, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fov_y * kDeg2Rad * 0.5f);
  // Cleared first because entry (3, 3) must be 0, or w would not be z alone.
  for (float& v : r.m) v = 0;
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2.0f * f * n / (f - n);
  r.at(3, 2) = 1.0f;
  return r;
}

// Maps the box to -1..1 on each axis, with n at -1 and f at 1. Opposite bounds must differ.
Mat4 Mat4::ortho(float l, float rt, float b, float t, float n, float f) {
  Mat4 r;
  r.at(0, 0) = 2.0f / (rt - l);
  r.at(1, 1) = 2.0f / (t - b);
  r.at(2, 2) = 2.0f / (f - n);
  r.at(0, 3) = -(rt + l) / (rt - l);
  r.at(1, 3) = -(t + b) / (t - b);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
      r.at(rr, c) = s;
    }
  return r;
}

Vec3 Mat4::transform_point(Vec3 p) const {
  Vec4 v = *this * Vec4{p.x, p.y, p.z, 1};
  // The divide matters for projections. It is skipped for w = 1, the affine case, and for w near
  // 0, where the undivided values are returned.
  if (std::fabs(v.w) > 1e-12f && v.w != 1.0f) return {v.x / v.w, v.y / v.w, v.z / v.w};
  return {v.x, v.y, v.z};
}

Vec3 Mat4::transform_vector(Vec3 p) const {
  // With w = 0 the translation column drops out, as suits directions and offsets.
  Vec4 v = *this * Vec4{p.x, p.y, p.z, 0};
  return {v.x, v.y, v.z};
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Mat4 Mat4::transposed() const {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.at(i, j) = at(j, i);
  return r;
}

// Builds the cofactors and divides them by the determinant. The index pattern holds for row and
// column storage alike, because the inverse of a transpose is the transpose of the inverse.
Mat4 Mat4::inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A matrix that cannot be inverted yields a default Mat4, with no sign of failure to the caller.
  if (std::fabs(det) < 1e-20f) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace nw
