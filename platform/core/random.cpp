/*
 * Feeds every draw from next_u64(), so a given seed and order of calls fixes all results. Adding
 * or removing one draw shifts each later one.
 */
#include "platform/core/random.h"

#include <cmath>

namespace nw {

// Each call moves x on, so one seed yields four different state words. They are never all zero, a
// state the generator could not leave.
static uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

void Random::set_seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  for (auto& s : s_) s = splitmix(x);
}

static inline uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t Random::next_u64() {  // xoshiro256**
  uint64_t result = rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first because -2000000000 to 2000000000 spans 4000000000, too much for int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(next_u64() % span));
}

float Random::range(float lo, float hi) {
  // 24 random bits over 2^24 - 1 so that both ends can come up.
  float u = static_cast<float>(next_u64() >> 40) / 16777215.0f;
  return lo + (hi - lo) * u;
}

Vec3 Random::on_unit_sphere() {
  float z = range(-1.0f, 1.0f);
  float a = range(0.0f, 2.0f * kPi);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Vec3 Random::inside_unit_sphere() {
  // Volume grows with the cube of the radius, so a draw of 0.5 must give about 0.794.
  float r = std::cbrt(value());
  return on_unit_sphere() * r;
}

}  // namespace nw
