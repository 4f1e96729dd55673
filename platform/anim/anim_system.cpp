#include "platform/anim/anim_system.h"

#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/core/world.h"

namespace nw {

void AnimSystem::add(Animation* a) {
  if (std::find(list_.begin(), list_.end(), a) == list_.end()) list_.push_back(a);
}

void AnimSystem::remove(Animation* a) {
  // Cleared, not erased: this may run from an event handler inside animate().
  for (auto& p : list_)
    if (p == a) p = nullptr, dirty_ = true;
}

void AnimSystem::animate(World& w, float dt) {
  // Animations enabled by an event this frame start moving next frame.
  size_t n = list_.size();
  for (size_t i = 0; i < n; ++i) {
    Animation* a = list_[i];
    if (a && a->is_active_and_enabled()) w.guarded(*a, [&] { a->advance(dt); });
  }
  if (dirty_) {
    list_.erase(std::remove(list_.begin(), list_.end(), nullptr), list_.end());
    dirty_ = false;
  }
}

AnimSystem& anim_system(World& w) {
  if (AnimSystem* s = w.system<AnimSystem>()) return *s;
  return w.add_system<AnimSystem>();
}

}  // namespace nw
