// Each component declares its fields (with the defaults its constructor set)
// and its bindable operations once, in describe(). The scene loader, interface
// bindings, animation events and the automation interface all walk that one
// declaration through a FieldVisitor.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace nw {

class Component;
// Only declared here, so a source file that registers an operation returning a Routine must also
// include routine.h.
class Routine;

// A file-backed asset (sound clip, picture, mesh, clip set) named by path.
// Modules register a loader per kind with the AssetStore.
class AssetRefBase {
 public:
  virtual ~AssetRefBase() = default;
  virtual const char* kind() const = 0;
  // The pointer arrives without its type. It must hold the type that kind() stands for, since
  // nothing checks it on the way in.
  virtual void set_raw(std::shared_ptr<void> p) = 0;
  const std::string& path() const { return path_; }
  void set_path(std::string p) { path_ = std::move(p); }
  bool empty() const { return path_.empty(); }

 protected:
  std::string path_;
};

template <class T>
class Asset : public AssetRefBase {
 public:
  const char* kind() const override { return T::asset_kind(); }
  // An unchecked cast that shares ownership with the pointer passed in.
  void set_raw(std::shared_ptr<void> p) override { ptr_ = std::static_pointer_cast<T>(p); }
  T* get() const { return ptr_.get(); }
  const std::shared_ptr<T>& shared() const { return ptr_; }
  // Leaving out the path gives an asset that is loaded yet reports empty(), because empty() looks
  // at the path while operator bool looks at the pointer.
  void set(std::shared_ptr<T> p, std::string path = {}) { ptr_ = std::move(p); path_ = std::move(path); }
  explicit operator bool() const { return ptr_ != nullptr; }
  T* operator->() const {
    // The same exception an empty Ref throws, so a catch for one covers the other.
    if (!ptr_) throw MissingReference("asset");
    return ptr_.get();
  }

 private:
  std::shared_ptr<T> ptr_;
};

// A list of file assets (several footstep sounds), checked like single assets.
class AssetListBase {
 public:
  virtual ~AssetListBase() = default;
  virtual const char* kind() const = 0;
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  // The result points into the list's storage, so a later resize() can leave it dangling.
  virtual AssetRefBase& at(size_t i) = 0;
};

template <class T>
class AssetList : public AssetListBase {
 public:
  const char* kind() const override { return T::asset_kind(); }
  size_t size() const override { return items.size(); }
  void resize(size_t n) override { items.resize(n); }
  AssetRefBase& at(size_t i) override { return items[i]; }
  bool empty() const { return items.empty(); }
  const Asset<T>& operator[](size_t i) const { return items[i]; }
  std::vector<Asset<T>> items;
};

// A list of references, as scenes give arrays of objects.
class RefListBase {
 public:
  virtual ~RefListBase() = default;
  virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  virtual RefBase& at(size_t i) = 0;
  virtual const TypeInfo* target_type() const = 0;
};

template <class T>
class RefList : public RefListBase {
 public:
  size_t size() const override { return items.size(); }
  void resize(size_t n) override { items.resize(n); }
  RefBase& at(size_t i) override { return items[i]; }
  // Asks a temporary Ref, so the type is known even when the list has no elements.
  const TypeInfo* target_type() const override { return Ref<T>().target_type(); }
  Ref<T>& operator[](size_t i) { return items[i]; }
  const Ref<T>& operator[](size_t i) const { return items[i]; }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  std::vector<Ref<T>> items;
};

// An operation that buttons, animation events and scenarios can call by name.
struct OpArg {
  // Tells which one of the members below carries the value; the others keep their defaults.
  enum Kind { None, Float, Int, Bool, String } kind = None;
  float f = 0;
  int i = 0;
  bool b = false;
  std::string s;
};

// The name is a bare pointer and must outlive the operation; string literals do. The component
// handed to call must be of the class whose describe() declared it.
struct Operation {
  const char* name;
  OpArg::Kind arg = OpArg::None;
  std::function<void(Component&, const OpArg&)> call;
};

// Values are passed by mutable reference, so the same walk can read a component's fields or write
// them.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void visit(const char* name, bool& v) = 0;
  virtual void visit(const char* name, int& v) = 0;
  virtual void visit(const char* name, float& v) = 0;
  virtual void visit(const char* name, double& v) = 0;
  virtual void visit(const char* name, std::string& v) = 0;
  virtual void visit(const char* name, Vec2& v) = 0;
  virtual void visit(const char* name, Vec3& v) = 0;
  virtual void visit(const char* name, Quat& v) = 0;
  virtual void visit(const char* name, Color& v) = 0;
  virtual void visit(const char* name, std::vector<float>& v) = 0;
  virtual void visit(const char* name, std::vector<int>& v) = 0;
  virtual void visit(const char* name, std::vector<std::string>& v) = 0;
  virtual void visit(const char* name, RefBase& v) = 0;
  virtual void visit(const char* name, RefListBase& v) = 0;
  virtual void visit(const char* name, AssetRefBase& v) = 0;
  virtual void visit(const char* name, AssetListBase& v) = 0;
  virtual void operation(const Operation&) {}
  // Only operation collectors want operations; field visitors skip them cheaply.
  virtual bool wants_operations() const { return false; }
};

// A visitor that ignores every field; derive and override what you need.
class FieldVisitorBase : public FieldVisitor {
 public:
  // A derived class that overrides one visit() hides the other overloads by name. Describe is
  // unaffected because it calls through a FieldVisitor reference.
  void visit(const char*, bool&) override {}
  void visit(const char*, int&) override {}
  void visit(const char*, float&) override {}
  void visit(const char*, double&) override {}
  void visit(const char*, std::string&) override {}
  void visit(const char*, Vec2&) override {}
  void visit(const char*, Vec3&) override {}
  void visit(const char*, Quat&) override {}
  void visit(const char*, Color&) override {}
  void visit(const char*, std::vector<float>&) override {}
  void visit(const char*, std::vector<int>&) override {}
  void visit(const char*, std::vector<std::string>&) override {}
  void visit(const char*, RefBase&) override {}
  void visit(const char*, RefListBase&) override {}
  void visit(const char*, AssetRefBase&) override {}
  void visit(const char*, AssetListBase&) override {}
};

// Starts a routine for the component that owns it (defined with Behaviour).
void start_routine_for(Component& owner, Routine routine, const char* name);

class Describe {
 public:
  explicit Describe(FieldVisitor& v) : v_(v) {}

  // Picks the visitor overload at compile time. Reference and asset types are cast to their
  // untyped bases, so visitors need no template for each target type.
  template <class T>
  Describe& field(const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
      // Enums travel as int, and whatever the visitor leaves in i is written back, so they load
      // like whole numbers.
      int i = static_cast<int>(value);
      v_.visit(name, i);
      value = static_cast<T>(i);
    } else if constexpr (std::is_base_of_v<RefBase, T>) {
      // Named before the visit, so a visitor already sees the name and a later failure reports
      // this field.
      value.set_name(name);
      v_.visit(name, static_cast<RefBase&>(value));
    } else if constexpr (std::is_base_of_v<RefListBase, T>) {
      v_.visit(name, static_cast<RefListBase&>(value));
      // Named after the visit, because the visitor may resize the list and new elements start
      // without a name. All elements share the list's name.
      for (size_t i = 0; i < value.size(); ++i) value.at(i).set_name(name);
    } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
      v_.visit(name, static_cast<AssetRefBase&>(value));
    } else if constexpr (std::is_base_of_v<AssetListBase, T>) {
      v_.visit(name, static_cast<AssetListBase&>(value));
    } else {
      // Other types need an exact visit() overload; one without it fails to compile here.
      v_.visit(name, value);
    }
    return *this;
  }

  // Operations: no argument, one float / int / bool / string, or a routine.
  template <class C, class R>
  Describe& op(const char* name, R (C::*fn)()) {
    // Returns before the std::function is built, so plain field walks do not pay for operations.
    if (!v_.wants_operations()) return *this;
    Operation o{name, OpArg::None, {}};
    // The downcast is unchecked. It holds only when the component passed in really is a C.
    o.call = [fn, name](Component& c, const OpArg&) { invoke(static_cast<C&>(c), fn, name); };
    v_.operation(o);
    return *this;
  }
  template <class C, class R, class A>
  Describe& op(const char* name, R (C::*fn)(A)) {
    // Same early exit as the form without an argument.
    if (!v_.wants_operations()) return *this;
    using D = std::decay_t<A>;
    Operation o{name, OpArg::None, {}};
    // bool has to be tested before the integral case, because std::is_integral_v is true for bool
    // as well.
    if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) o.arg = OpArg::Float;
    else if constexpr (std::is_same_v<D, bool>) o.arg = OpArg::Bool;
    else if constexpr (std::is_integral_v<D>) o.arg = OpArg::Int;
    else o.arg = OpArg::String;
    // Int and Float arguments convert into each other: Int 3 reaches a float operation as 3.0, and
    // Float 2.7 reaches an int operation as 2. Other mismatches read the member's default, so a
    // float operation called with None gets 0.
    o.call = [fn, name](Component& c, const OpArg& a) {
      C& self = static_cast<C&>(c);
      if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) invoke1(self, fn, name, static_cast<D>(a.kind == OpArg::Int ? a.i : a.f));
      else if constexpr (std::is_same_v<D, bool>) invoke1(self, fn, name, a.b);
      else if constexpr (std::is_integral_v<D>) invoke1(self, fn, name, static_cast<D>(a.kind == OpArg::Float ? a.f : a.i));
      else invoke1(self, fn, name, D(a.s));
    };
    v_.operation(o);
    return *this;
  }

 private:
  // Calling a routine method only creates the coroutine, which starts suspended. It has to be
  // handed to start_routine_for(), or the temporary would be destroyed before its body ran. Other
  // return values are dropped.
  template <class C, class R>
  static void invoke(C& self, R (C::*fn)(), const char* name) {
    if constexpr (std::is_same_v<R, Routine>) start_routine_for(self, (self.*fn)(), name);
    else (self.*fn)();
  }
  template <class C, class R, class A, class V>
  static void invoke1(C& self, R (C::*fn)(A), const char* name, V&& v) {
    if constexpr (std::is_same_v<R, Routine>) start_routine_for(self, (self.*fn)(std::forward<V>(v)), name);
    else (self.*fn)(std::forward<V>(v));
  }
  FieldVisitor& v_;
};

}  // namespace nw
