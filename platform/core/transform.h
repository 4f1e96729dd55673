// Position, rotation and scale in a parent/child tree. World values are
// computed from the parents on demand; hierarchies here are shallow.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace nw {

enum class Space { Self, World };

class Transform final : public Component {
  NW_TYPE(Transform, Component)

  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 p) { local_position_ = p; touch(); }
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(Quat q) { local_rotation_ = q.normalized(); touch(); }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) { local_scale_ = s; touch(); }
  Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
  void set_local_euler_angles(Vec3 e) { set_local_rotation(Quat::euler(e)); }

  Vec3 position() const;
  void set_position(Vec3 p);
  Quat rotation() const;
  void set_rotation(Quat q);
  Vec3 euler_angles() const { return rotation().euler_angles(); }
  void set_euler_angles(Vec3 e) { set_rotation(Quat::euler(e)); }
  Vec3 lossy_scale() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  void set_forward(Vec3 f) { set_rotation(Quat::look_rotation(f)); }

  Vec3 transform_point(Vec3 local) const;
  Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
  // A local vector with scale applied.
  Vec3 transform_vector(Vec3 local) const;
  Vec3 inverse_transform_point(Vec3 world) const;
  Vec3 inverse_transform_direction(Vec3 world) const { return rotation().inverse() * world; }
  Mat4 local_to_world() const;
  Mat4 world_to_local() const { return local_to_world().inverse(); }

  void look_at(Vec3 target, Vec3 up = Vec3::up());
  void look_at(const Transform& target, Vec3 up = Vec3::up()) { look_at(target.position(), up); }
  void rotate(Vec3 euler_degrees, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void translate(Vec3 delta, Space space = Space::Self);

  Transform* parent() const { return parent_; }
  // Keeps the world pose unless `keep_world` is false.
  void set_parent(Transform* parent, bool keep_world = true);
  int child_count() const { return static_cast<int>(children_.size()); }
  Transform& child(int i) const { return *children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by name path ("Head/Eye"); nullptr when absent. Sees inactive children too.
  Transform* find(std::string_view path) const;
  Transform& root();
  bool is_child_of(const Transform& other) const;
  int sibling_index() const;

  // Bumped on every change of this transform; with the parents' versions it
  // tells modules that mirror poses (physics) when to copy.
  uint64_t version() const { return version_; }
  uint64_t world_version() const;
  // Bumped by every change of a watched transform (and of a watched object's
  // layer), so a module that mirrors some objects (physics watches the
  // colliders and their parents) can skip its whole pass when none moved.
  static uint64_t changes() { return changes_; }
  void note_change() {
    if (watched_) ++changes_;
  }
  void watch() { watched_ = true; }

 private:
  friend class GameObject;
  void touch() {
    ++version_;
    if (watched_) ++changes_;
  }
  static inline uint64_t changes_ = 0;
  bool watched_ = false;
  Vec3 local_position_{};
  Quat local_rotation_{};
  Vec3 local_scale_ = Vec3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 1;
};

}  // namespace nw
