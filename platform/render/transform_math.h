// Matrix helpers the renderer needs at its edge. They work on the shared math
// types but stay in this module so the backend links without the engine core.
#pragma once

#include "platform/core/math.h"

namespace nw::gfx {

Vec3 rotate(Quat q, Vec3 v);
// Rotation of `degrees` about `axis`; positive about +y turns right, about +x pitches down.
Quat axis_angle(Vec3 axis, float degrees);
// `a` applied after `b`.
Quat compose(Quat a, Quat b);
Mat4 multiply(const Mat4& a, const Mat4& b);
// World matrix from position, rotation and scale (scale first, then rotation, then move).
Mat4 trs(Vec3 position, Quat rotation = Quat::identity(), Vec3 scale = Vec3::one());
// World-to-view for a camera at `position` facing its rotated +z.
Mat4 view_matrix(Vec3 position, Quat rotation);
// Left-handed, looking down +z, depth mapped to -1..1.
Mat4 perspective_matrix(float fov_y_degrees, float aspect, float near_plane, float far_plane);
Vec3 transform_point(const Mat4& m, Vec3 p);
Vec3 transform_direction(const Mat4& m, Vec3 v);
// Largest length of the three axis columns: how much a radius can grow.
float max_axis_scale(const Mat4& m);

}  // namespace nw::gfx
