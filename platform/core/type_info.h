// Run-time type descriptions of components, so scenes can name a script by its
// class name and references can check what they point at.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nw {

class Component;
struct Operation;

struct TypeInfo {
  const char* name = "";
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types

  bool is_a(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }

  // The type's bindable operations, gathered once from its field declaration.
  const std::vector<Operation>& operations(Component& any_instance) const;
  const Operation* find_operation(Component& any_instance, std::string_view name) const;

  mutable std::unique_ptr<std::vector<Operation>> ops_cache;
};

template <class Self, class Base>
TypeInfo make_type_info(const char* name) {
  TypeInfo t;
  t.name = name;
  if constexpr (!std::is_same_v<Base, void>) t.base = &Base::static_type();
  if constexpr (std::is_default_constructible_v<Self> && !std::is_abstract_v<Self>)
    t.create = [] { return std::unique_ptr<Component>(new Self()); };
  return t;
}

// Declares a component class's type. Put it first in the class body.
#define NW_TYPE(Self, Base)                                                         \
 public:                                                                            \
  using Super [[maybe_unused]] = Base;                                              \
  static const ::nw::TypeInfo& static_type() {                                      \
    static const ::nw::TypeInfo info = ::nw::make_type_info<Self, Base>(#Self);     \
    return info;                                                                    \
  }                                                                                 \
  const ::nw::TypeInfo& type() const override { return static_type(); }             \
                                                                                    \
 public:

// Component types by name, for the scene loader. Modules add their types from
// one registration function each (see `register_*_types`).
class TypeRegistry {
 public:
  template <class T>
  void add() { add(T::static_type()); }
  void add(const TypeInfo& t) { types_[t.name] = &t; }
  const TypeInfo* find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
  }
  const std::map<std::string, const TypeInfo*>& all() const { return types_; }

 private:
  std::map<std::string, const TypeInfo*> types_;
};

// Game scripts register themselves: one NW_REGISTER_SCRIPT(Name) line in the
// script's .cpp file. The script folders build into one object library, so no
// registration is dropped by the linker.
using TypeInfoGetter = const TypeInfo& (*)();
std::vector<TypeInfoGetter>& script_type_list();
struct ScriptRegistrar {
  explicit ScriptRegistrar(TypeInfoGetter f) { script_type_list().push_back(f); }
};
// Adds every self-registered script type.
void register_scripts(TypeRegistry& r);

#define NW_REGISTER_SCRIPT(T) static const ::nw::ScriptRegistrar nw_script_registrar_##T(&T::static_type);

}  // namespace nw
