#include "platform/audio/listener_space.h"

namespace nw::audio {
namespace {

// Rotates v by the unit quaternion q (kept here so the module needs only the
// header-only part of the math types).
Vec3 rotate(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

Quat unit(Quat q) {
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (len < 1e-8f) return Quat::identity();
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

}  // namespace

Vec3 to_listener_space(Vec3 listener_position, Quat listener_orientation, Vec3 point) {
  return rotate(unit(listener_orientation).conjugate(), point - listener_position);
}

float distance_gain(float distance, float min_distance, float max_distance) {
  min_distance = std::max(min_distance, 1e-4f);
  max_distance = std::max(max_distance, min_distance);
  float d = std::min(distance, max_distance);
  return d <= min_distance ? 1.0f : min_distance / d;
}

}  // namespace nw::audio
