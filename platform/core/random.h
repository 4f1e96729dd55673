// The one seedable random generator every script draws from, so a seeded run
// repeats exactly.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace nw {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9e3779b97f4a7c15ull) { set_seed(seed); }
  void set_seed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  // Whole number in [lo, hi); returns lo when the range is empty.
  int range(int lo, int hi);
  // Real number in [lo, hi], both bounds included.
  float range(float lo, float hi);
  float value() { return range(0.0f, 1.0f); }
  Vec3 on_unit_sphere();
  Vec3 inside_unit_sphere();
  uint64_t next_u64();
  // The generator's whole state, for state hashes.
  uint64_t state() const { return s_[0] ^ (s_[1] * 31) ^ (s_[2] * 131) ^ (s_[3] * 1031); }

 private:
  uint64_t seed_ = 0;
  uint64_t s_[4] = {};
};

}  // namespace nw
