/*
 * Converts positions, rotations and scales between a transform's own space and the world by
 * walking up the parent chain, so cost grows with depth. World setters convert their input to
 * local values against the parent, then call touch so that mirrors notice the change. Reparenting
 * edits both ends of the link, restores the world pose if asked, and passes the new parent's
 * active state on to the game object.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace nw {

Vec3 Transform::position() const {
  return parent_ ? parent_->transform_point(local_position_) : local_position_;
}

void Transform::set_position(Vec3 p) {
  local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
  touch();
}

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * local_rotation_).normalized() : local_rotation_;
}

void Transform::set_rotation(Quat q) {
  local_rotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
  touch();
}

Vec3 Transform::lossy_scale() const {
  Vec3 s = local_scale_;
  // Scales multiply axis by axis with rotation left out, so under a rotated parent with uneven
  // scale the result is an approximation.
  for (Transform* p = parent_; p; p = p->parent_) s = scale(s, p->local_scale_);
  return s;
}

Vec3 Transform::transform_point(Vec3 local) const {
  Vec3 p = local_rotation_ * scale(local, local_scale_) + local_position_;
  return parent_ ? parent_->transform_point(p) : p;
}

Vec3 Transform::transform_vector(Vec3 local) const {
  Vec3 v = local_rotation_ * scale(local, local_scale_);
  return parent_ ? parent_->transform_vector(v) : v;
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
  Vec3 p = parent_ ? parent_->inverse_transform_point(world) : world;
  Vec3 d = local_rotation_.inverse() * (p - local_position_);
  // An axis with zero scale cannot be inverted; its coordinate becomes 0 instead of infinity or
  // NaN.
  auto safe = [](float v, float s) { return std::fabs(s) > 1e-12f ? v / s : 0.0f; };
  return {safe(d.x, local_scale_.x), safe(d.y, local_scale_.y), safe(d.z, local_scale_.z)};
}

Mat4 Transform::local_to_world() const {
  Mat4 m = Mat4::trs(local_position_, local_rotation_, local_scale_);
  return parent_ ? parent_->local_to_world() * m : m;
}

void Transform::look_at(Vec3 target, Vec3 up) {
  Vec3 d = target - position();
  // A target within about 1e-6 units gives no direction to face, so the rotation stays.
  if (d.sqr_length() < 1e-12f) return;
  set_rotation(Quat::look_rotation(d, up));
}

void Transform::rotate(Vec3 e, Space space) {
  Quat q = Quat::euler(e);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self) set_local_rotation(local_rotation_ * q);
  else set_rotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  Quat q = Quat::angle_axis(degrees, axis);
  if (space == Space::Self) set_local_rotation(local_rotation_ * q);
  else set_rotation(q * rotation());
}

void Transform::translate(Vec3 d, Space space) {
  if (space == Space::Self) set_position(position() + transform_direction(d));
  else set_position(position() + d);
}

void Transform::set_parent(Transform* parent, bool keep_world) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->is_child_of(*this)) return;  // would make a cycle
  // Read the world pose before the link changes, since these calls go through parent_.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossy_scale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world) {
    set_position(wp);
    set_rotation(wr);
    Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3::one();
    // World scale 2 under a parent scale of 4 becomes local 0.5; under a near-zero parent scale
    // the world value is kept undivided.
    auto safe = [](float v, float s) { return std::fabs(s) > 1e-12f ? v / s : v; };
    local_scale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
  }
  touch();
  GameObject& obj = game_object();
  obj.refresh_active(parent_ ? parent_->game_object().active_in_hierarchy() : true);
}

Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    // For "Head/Eye" the first pass looks for "Head", the second for "Eye" below it. An empty path
    // returns this transform, and among equal names the first child wins.
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->game_object().name() == part) { next = c; break; }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::is_child_of(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::sibling_index() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

uint64_t Transform::world_version() const {
  uint64_t v = 0;
  // Versions only grow, so while the chain of parents stays the same, a change anywhere in it
  // raises the sum.
  for (const Transform* t = this; t; t = t->parent_) v += t->version_;
  return v;
}

}  // namespace nw
