/*
 * Keeps an object's active state in step with its ancestors, and attaches and finds its
 * components. An activity change runs from set_active() through refresh_active(), which tells the
 * world about this object before it goes on to the children. Attaching also ends in a call to the
 * world, once ownership and the back pointer are in place.
 */
#include "platform/core/game_object.h"

#include "platform/core/world.h"

namespace nw {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {
  // The transform is a member and never passes through attach(), so its back pointer is set here.
  // It also shares the object's life flag, so both count as destroyed at the same moment.
  transform_.object_ = this;
  transform_.life_ = life_;
  transform_.life_const_ = life_;
}

GameObject::~GameObject() {
  *life_ = false;
  // Cleared after the flag is lowered, so component destructors already see the object as
  // destroyed.
  components_.clear();
}

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  Transform* p = transform_.parent();
  refresh_active(p ? p->game_object().active_in_hierarchy() : true);
}

void GameObject::refresh_active(bool parent_active) {
  // Before the object is brought to life only active_self_ is recorded; no callback goes out.
  if (!alive_in_world_) return;
  bool now = parent_active && active_self_ && !pending_destroy_;
  // An unchanged result ends the walk: hiding a child of an already hidden parent reaches nobody
  // below it.
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  if (!now) ++activation_epoch_;
  world_.on_object_activation(*this, now);
  // Walks a copy, since callbacks run by the world may add, remove or reparent children.
  for (Transform* c : std::vector<Transform*>(transform_.children())) c->game_object().refresh_active(now);
}

Component* GameObject::get_component(const TypeInfo& t) const {
  if (&t == &Transform::static_type()) return const_cast<Transform*>(&transform_);
  for (auto& c : components_)
    if (c->type().is_a(t) && !c->pending_destroy_) return c.get();
  return nullptr;
}

Component& GameObject::add_component(const TypeInfo& t) {
  auto c = t.create();
  Component& r = *c;
  attach(std::move(c));
  return r;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // Must come before on_component_added(), because the component reaches its world through
  // object_.
  c->object_ = this;
  Component& r = *c;
  components_.push_back(std::move(c));
  world_.on_component_added(*this, r);
}

void GameObject::collect_in_children(const TypeInfo& t, bool include_inactive,
                                     const std::function<void(Component*)>& f) const {
  // Cutting off the whole branch is enough, since nothing below an inactive object is active in
  // the hierarchy.
  if (!include_inactive && !active_in_hierarchy_) return;
  for (auto& c : components_)
    if (c->type().is_a(t) && !c->pending_destroy_) f(c.get());
  for (Transform* ch : transform_.children()) ch->game_object().collect_in_children(t, include_inactive, f);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (Transform* t = transform_.parent(); t; t = t->parent()) p = t->game_object().name() + "/" + p;
  return p;
}

}  // namespace nw
