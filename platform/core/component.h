// The base of everything attached to an object: engine components (colliders,
// sources, images) and behaviour scripts alike.
#pragma once

#include <memory>

#include "platform/core/reflect.h"
#include "platform/core/type_info.h"

namespace nw {

class GameObject;
class Transform;
class World;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  static const TypeInfo& static_type();
  virtual const TypeInfo& type() const = 0;
  // Fields and operations; overriders call Super::describe first.
  virtual void describe(Describe&) {}

  GameObject& game_object() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled, on an object that is active in the hierarchy.
  bool is_active_and_enabled() const;
  bool destroyed() const { return !*life_; }
  const Life& life() const { return life_const_; }

  template <class T>
  Ref<T> get_component() const;

  // Engine callbacks. Loaded runs once, before any other; enabled / disabled
  // follow the component's and its object's state; start-up runs before the
  // first tick; destroyed runs once at removal.
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void start() {}
  virtual void on_destroy() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* object_ = nullptr;
  std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
  Life life_const_ = life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool on_ = false;  // enabled callback delivered and not yet taken back
  bool started_ = false;
  bool pending_destroy_ = false;
  int live_index_ = -1;  // slot in the world's tick list
};

}  // namespace nw
