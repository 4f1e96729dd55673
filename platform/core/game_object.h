// An object of a scene: name, tag, layer, active flag, a transform and components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace nw {

class World;

// Owns its components and holds its transform by value, so references to either end with the
// object. The world is held as a plain reference and must outlive it. Neither copy nor assignment
// is allowed, as the transform and components point back to this address.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool compare_tag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) {
    layer_ = l;
    // A layer change is reported through the transform as well; setting layer_ directly would skip
    // that.
    transform_.note_change();
  }

  bool active_self() const { return active_self_; }
  // The cached outcome of the object's own flag and all its ancestors' flags; refresh_active()
  // keeps it current.
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  // Shows or hides the object; children follow through the hierarchy.
  void set_active(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }

  template <class T>
  Ref<T> get_component() const {
    if constexpr (std::is_same_v<T, Transform>) {
      // The transform is a member, not an entry in components_, so the loop below would not find
      // it.
      return Ref<T>(const_cast<Transform*>(&transform_), "GetComponent");
    } else {
      for (auto& c : components_)
        if (c->type().is_a(T::static_type()) && !c->pending_destroy_) return Ref<T>(static_cast<T*>(c.get()), "GetComponent");
      return Ref<T>(nullptr, "GetComponent");
    }
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->type().is_a(T::static_type()) && !c->pending_destroy_) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T>
  Ref<T> get_component_in_children(bool include_inactive = false) const {
    // Collects every match before taking the first, so the cost is that of the full walk even when
    // this object has a match.
    std::vector<T*> all = get_components_in_children<T>(include_inactive);
    return Ref<T>(all.empty() ? nullptr : all.front(), "GetComponentInChildren");
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    // The static_cast relies on collect_in_children() having checked the type with is_a().
    collect_in_children(T::static_type(), include_inactive, [&](Component* c) { out.push_back(static_cast<T*>(c)); });
    return out;
  }
  Component* get_component(const TypeInfo& t) const;

  template <class T, class... A>
  T& add_component(A&&... args) {
    // The component is built before it is attached, so its constructor must not ask for its
    // object, transform or world; these work only once attach() has set the back pointer.
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  Component& add_component(const TypeInfo& t);
  // Unlike the lookups above, this also shows components that are awaiting destruction.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyed() const { return !*life_; }
  const Life& life() const { return life_const_; }
  Ref<GameObject> ref() { return Ref<GameObject>(this); }
  // "Root/Child/Grandchild", for messages.
  std::string path() const;
  // Bumped whenever the object leaves the hierarchy's active state; routines
  // started before that stop.
  uint32_t activation_epoch() const { return activation_epoch_; }
  bool survives_loads() const { return survives_loads_; }

 private:
  friend class World;
  friend class Transform;
  void attach(std::unique_ptr<Component> c);
  void collect_in_children(const TypeInfo& t, bool include_inactive, const std::function<void(Component*)>& f) const;
  void refresh_active(bool parent_active);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;  // set when the world brings the object to life
  bool alive_in_world_ = false;      // created and its components awakened as due
  // Makes the object count as inactive at the next refresh_active(), whatever its own flag says.
  bool pending_destroy_ = false;
  bool survives_loads_ = false;
  uint32_t activation_epoch_ = 0;
  // Shared with every Ref to this object and with the transform; the destructor sets it to false,
  // and holders keep the flag itself alive after that.
  std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
  // Initialised from life_, so it must stay declared after it.
  Life life_const_ = life_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Ref<T> needs GameObject complete.
template <class T>
const TypeInfo* Ref<T>::target_type() const {
  // An object has no TypeInfo of its own, so null stands for "a GameObject is wanted".
  if constexpr (std::is_same_v<T, GameObject>) return nullptr;
  else return &T::static_type();
}

template <class T>
bool Ref<T>::bind_object(GameObject* obj) {
  // Binding to nothing clears the reference and counts as success. False is left for an object
  // that lacks the wanted component, and then the reference ends up empty too.
  if (!obj) { reset(); return true; }
  if constexpr (std::is_same_v<T, GameObject>) {
    assign(obj);
    return true;
  } else {
    Ref<T> r = obj->get_component<T>();
    assign(r.get());
    return r.get() != nullptr;
  }
}

template <class T>
void Ref<T>::assign(T* p) {
  // Pointer, life flag and owning object change together; object() trusts the owner only while the
  // flag says the target is alive.
  ptr_ = p;
  if (!p) { life_.reset(); owner_object_ = nullptr; return; }
  if constexpr (std::is_same_v<T, GameObject>) {
    life_ = p->life();
    owner_object_ = p;
  } else {
    life_ = p->life();
    owner_object_ = &p->game_object();
  }
}

inline GameObject* RefBase::object() const { return valid() ? owner_object_ : nullptr; }

template <class T>
Ref<T> Component::get_component() const {
  return object_->get_component<T>();
}

}  // namespace nw
