// How a voice is heard from where the listener stands: direction in the
// listener's own axes and loudness with distance. Shared by the backends so
// the silent one and OpenAL agree.
#pragma once

#include "platform/core/math.h"

namespace nw::audio {

// `point` seen from the listener, in the listener's axes (x right, y up, z forward).
Vec3 to_listener_space(Vec3 listener_position, Quat listener_orientation, Vec3 point);

// OpenAL's axes are right-handed with -z ahead; ours are left-handed with +z
// ahead, so only z turns over.
inline Vec3 to_openal_axes(Vec3 listener_space) { return {listener_space.x, listener_space.y, -listener_space.z}; }

// 1 up to `min_distance`, then min_distance / distance, held at its value from
// `max_distance` on.
float distance_gain(float distance, float min_distance, float max_distance);

// A 2D voice (blend 0) is heard at full volume wherever it is; a 3D one (blend
// 1) by its distance; blends in between mix the two.
inline float blended_gain(float distance, float min_distance, float max_distance, float spatial_blend) {
  return lerp(1.0f, distance_gain(distance, min_distance, max_distance), clamp01(spatial_blend));
}

}  // namespace nw::audio
