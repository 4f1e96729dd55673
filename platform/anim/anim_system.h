// The animation module's place in the frame: every enabled Animation advances
// once per frame in game time, after the ticks and routines.
#pragma once

#include <vector>

#include "platform/core/system.h"

namespace nw {

class Animation;
class World;

class AnimSystem : public System {
 public:
  void animate(World& w, float dt) override;
  void add(Animation* a);
  void remove(Animation* a);
  size_t size() const { return list_.size(); }

 private:
  std::vector<Animation*> list_;
  bool dirty_ = false;
};

AnimSystem& anim_system(World& w);

}  // namespace nw
