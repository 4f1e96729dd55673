// Moving numbers between the game's math types and Bullet's. Both use the same
// component order and the same rotation formulas, so nothing flips here.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

#include "platform/core/math.h"

namespace nw::phys {

inline btVector3 to_bt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 to_nw(const btVector3& v) {
  return Vec3{static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

// Bullet wants unit quaternions; an all-zero rotation (a default-filled field
// from a hand-written scene) reads as no rotation.
inline btQuaternion to_bt(Quat q) {
  btQuaternion b(q.x, q.y, q.z, q.w);
  btScalar len2 = b.length2();
  if (!(len2 > btScalar(1e-12))) return btQuaternion::getIdentity();
  return b / btSqrt(len2);
}
inline Quat to_nw(const btQuaternion& q) {
  return Quat{static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
              static_cast<float>(q.w())};
}

inline bool finite(float v) { return std::isfinite(v); }
inline bool finite(Vec3 v) { return finite(v.x) && finite(v.y) && finite(v.z); }
inline bool finite(Quat q) { return finite(q.x) && finite(q.y) && finite(q.z) && finite(q.w); }

}  // namespace nw::phys
