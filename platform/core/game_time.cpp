#include "platform/core/game_time.h"

#include <algorithm>

namespace nw {

void GameTime::begin_frame(float real_delta) {
  real_delta = std::max(real_delta, 0.0f);
  unscaled_delta_ = real_delta;
  unscaled_time_ += real_delta;
  delta_ = std::min(real_delta, max_delta_) * scale_;
  time_ += delta_;
  ++frames_;
}

bool GameTime::next_fixed_step() {
  // A small tolerance keeps a 0.02 s frame from slipping a step to rounding.
  if (fixed_time_ + fixed_delta_ <= time_ + 1e-7) {
    fixed_time_ += fixed_delta_;
    return true;
  }
  return false;
}

}  // namespace nw
