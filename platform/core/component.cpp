/*
 * Links a component to its object and world, and builds the per-type list of operations by running
 * a component's describe() with a collecting visitor. Lookups by name then search that list, and
 * script types reach the registry through a shared list of getters.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace nw {

// Refs hold the same flag, so they can see the death without touching the freed component.
Component::~Component() { *life_ = false; }

const TypeInfo& Component::static_type() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Component";
    return t;
  }();
  return info;
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  // Set before the world is told, so that is_active_and_enabled() already gives the new answer in
  // callbacks.
  enabled_ = on;
  object_->world().on_component_enabled(*this, on);
}

bool Component::is_active_and_enabled() const {
  return enabled_ && object_->active_in_hierarchy() && !pending_destroy_;
}

struct OpCollector : FieldVisitorBase {
  std::vector<Operation>* out;
  void operation(const Operation& o) override { out->push_back(o); }
  bool wants_operations() const override { return true; }
};

const std::vector<Operation>& TypeInfo::operations(Component& any_instance) const {
  // The instance is used only on the first call; later calls for the type reuse the list, so
  // operations must not differ between instances.
  if (!ops_cache) {
    auto ops = std::make_unique<std::vector<Operation>>();
    OpCollector c;
    c.out = ops.get();
    Describe d(c);
    any_instance.describe(d);
    ops_cache = std::move(ops);
  }
  return *ops_cache;
}

const Operation* TypeInfo::find_operation(Component& any_instance, std::string_view name) const {
  for (const Operation& o : operations(any_instance))
    if (name == o.name) return &o;
  return nullptr;
}

std::vector<TypeInfoGetter>& script_type_list() {
  // Built on first use, so static initialisers in any translation unit can add to it whatever
  // their order.
  static std::vector<TypeInfoGetter> list;
  return list;
}

void register_scripts(TypeRegistry& r) {
  for (TypeInfoGetter f : script_type_list()) r.add(f());
}

}  // namespace nw
