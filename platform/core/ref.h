// Weak references to objects and components. They read as empty once their
// target is destroyed; using an empty one throws MissingReference, which the
// engine catches at the edge of the callback, routine step or event, so a
// reference the scene left empty ends that step and nothing else.
#pragma once

#include <exception>
#include <memory>
#include <string>

namespace nw {

class Component;
class GameObject;
struct TypeInfo;

class MissingReference : public std::exception {
 public:
  explicit MissingReference(const char* field) : field_(field ? field : "reference") {}
  const char* what() const noexcept override { return field_; }
  const char* field() const { return field_; }

 private:
  const char* field_;
};

using Life = std::shared_ptr<const bool>;

class RefBase {
 public:
  virtual ~RefBase() = default;
  // Type the reference points at; nullptr for a plain object reference.
  virtual const TypeInfo* target_type() const = 0;
  // Points the reference at `obj` (or at the component of the target type on it).
  // Returns false when `obj` carries no such component; the reference is then empty.
  virtual bool bind_object(GameObject* obj) = 0;
  virtual void reset() = 0;
  GameObject* object() const;
  bool valid() const { return life_ && *life_; }
  explicit operator bool() const { return valid(); }
  // The field name used in the missing-reference report.
  void set_name(const char* name) { name_ = name; }
  const char* name() const { return name_; }
  [[noreturn]] void fail() const { throw MissingReference(name_); }

 protected:
  Life life_;
  const char* name_ = nullptr;
  GameObject* owner_object_ = nullptr;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { assign(p); }
  Ref(T& p) { assign(&p); }
  Ref(T* p, const char* name) { assign(p); name_ = name; }
  Ref(const Ref& o) : RefBase() { copy_from(o); }
  Ref& operator=(const Ref& o) { copy_from(o); return *this; }  // keeps this field's name
  Ref& operator=(T* p) { assign(p); return *this; }
  Ref& operator=(T& p) { assign(&p); return *this; }
  Ref& operator=(std::nullptr_t) { reset(); return *this; }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& o) { assign(o.get()); }

  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }
  T& checked() const {
    if (!valid()) fail();
    return *ptr_;
  }
  T* get() const { return valid() ? ptr_ : nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  const TypeInfo* target_type() const override;
  bool bind_object(GameObject* obj) override;
  void reset() override { ptr_ = nullptr; life_.reset(); owner_object_ = nullptr; }

 private:
  void assign(T* p);
  void copy_from(const Ref& o) { ptr_ = o.ptr_; life_ = o.life_; owner_object_ = o.owner_object_; }
  T* ptr_ = nullptr;
};

}  // namespace nw
