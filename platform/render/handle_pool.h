// Slots addressed by index + generation: a destroyed slot's old handles stop
// resolving instead of reaching the next thing stored there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace nw::gfx {

template <class T>
class HandlePool {
 public:
  static constexpr uint32_t kIndexBits = 20;
  static constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;

  uint32_t add(T value) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = uint32_t(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.value = std::move(value);
    return make_id(index, s.generation);
  }

  T* get(uint32_t id) {
    uint32_t index = (id & kIndexMask) - 1;
    if (id == 0 || index >= slots_.size()) return nullptr;
    Slot& s = slots_[index];
    if (!s.value || s.generation != (id >> kIndexBits)) return nullptr;
    return &*s.value;
  }
  const T* get(uint32_t id) const { return const_cast<HandlePool*>(this)->get(id); }

  // Hands back the value so the caller can release what it owns.
  std::optional<T> remove(uint32_t id) {
    T* v = get(id);
    if (!v) return std::nullopt;
    uint32_t index = (id & kIndexMask) - 1;
    Slot& s = slots_[index];
    std::optional<T> out = std::move(s.value);
    s.value.reset();
    s.generation = (s.generation + 1) & ((1u << (32 - kIndexBits)) - 1);
    free_.push_back(index);
    return out;
  }

  template <class F>
  void for_each(F&& f) {
    for (Slot& s : slots_)
      if (s.value) f(*s.value);
  }

 private:
  struct Slot {
    std::optional<T> value;
    uint32_t generation = 1;
  };
  static uint32_t make_id(uint32_t index, uint32_t gen) { return (gen << kIndexBits) | (index + 1); }
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace nw::gfx
