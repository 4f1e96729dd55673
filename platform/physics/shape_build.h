// Checking collider descriptions and turning them into Bullet shapes.
#pragma once

#include <string>

#include "platform/physics/collider.h"

namespace nw::phys {

ColliderKind kind_of(const Shape& shape);

// The first problem with a description, or "" when it is usable.
std::string check_collider(const ColliderDesc& desc);
std::string check_controller(const ControllerDesc& desc);
std::string check_pose(const Pose& pose);
std::string check_body(const BodyDesc& body);

// Tiny scale components are raised to a small size (keeping their sign): an
// object shrunk to nothing by an animation must not make a degenerate shape.
Vec3 safe_scale(Vec3 scale);

// (Re)builds c.shape from c.source for `scale` and sets c.offset. A mesh or a
// terrain that already has its shape is only rescaled.
void build_shape(Collider& c, Vec3 scale);
void build_controller_shape(Collider& c);

}  // namespace nw::phys
