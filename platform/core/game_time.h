// Game time: the frame time is the real frame time, capped, times the time
// scale; a scale of 0 stops game time while frames still tick.
#pragma once

#include <cstdint>

namespace nw {

class GameTime {
 public:
  // Seconds of game time of this frame (the fixed step inside a physics step).
  float delta() const { return in_fixed_step_ ? fixed_delta_ : delta_; }
  float unscaled_delta() const { return unscaled_delta_; }
  float scale() const { return scale_; }
  // Negative scales make no sense for a game clock; they are read as 0.
  void set_scale(float s) { scale_ = s < 0 ? 0 : s; }
  // Seconds of game time since the program started.
  double time() const { return time_; }
  double unscaled_time() const { return unscaled_time_; }
  float fixed_delta() const { return fixed_delta_; }
  void set_fixed_delta(float d) { fixed_delta_ = d > 0 ? d : fixed_delta_; }
  float max_delta() const { return max_delta_; }
  void set_max_delta(float d) { max_delta_ = d; }
  uint64_t frame_count() const { return frames_; }
  bool in_fixed_step() const { return in_fixed_step_; }

  // Engine side.
  void begin_frame(float real_delta);
  // True while another fixed step is due; advances the fixed clock.
  bool next_fixed_step();
  void set_in_fixed_step(bool v) { in_fixed_step_ = v; }

 private:
  float delta_ = 0, unscaled_delta_ = 0, scale_ = 1;
  float fixed_delta_ = 0.02f, max_delta_ = 1.0f / 3.0f;
  double time_ = 0, unscaled_time_ = 0, fixed_time_ = 0;
  uint64_t frames_ = 0;
  bool in_fixed_step_ = false;
};

}  // namespace nw
