/*
 * Turns a track's keys into a value at a given time, and provides the name lookups for wrap modes
 * and clips. Sampling expects times in ascending order and width floats in values for each of
 * them.
 */
#include "platform/anim/clip.h"

#include <algorithm>

namespace nw {

const char* wrap_mode_name(WrapMode m) {
  switch (m) {
    case WrapMode::Once: return "once";
    case WrapMode::Loop: return "loop";
    case WrapMode::Hold: return "hold";
  }
  return "?";
}

// Matches the exact lower-case names. An unknown name returns false and leaves *out as it was, so
// a default set beforehand survives.
bool wrap_mode_from_name(std::string_view name, WrapMode* out) {
  if (name == "once") *out = WrapMode::Once;
  else if (name == "loop") *out = WrapMode::Loop;
  else if (name == "hold") *out = WrapMode::Hold;
  else return false;
  return true;
}

void Track::sample(float t, float* out, bool step) const {
  const size_t n = times.size();
  const size_t w = static_cast<size_t>(width);
  if (n == 0) {
    std::fill(out, out + w, 0.0f);
    return;
  }
  auto copy_key = [&](size_t k) { std::copy(values.begin() + k * w, values.begin() + (k + 1) * w, out); };
  if (t <= times.front()) return copy_key(0);
  if (t >= times.back()) return copy_key(n - 1);
  // The last key at or before t; keys at equal times make a jump, the later one wins.
  size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
  // The two end checks above guarantee that key i + 1 exists from here on. With times 0, 1, 1, 2
  // and t = 1, upper_bound gives 3, so i is 2, the later of the equal keys.
  if (step) return copy_key(i);
  float span = times[i + 1] - times[i];
  float f = span > 0 ? (t - times[i]) / span : 1.0f;
  const float* a = &values[i * w];
  const float* b = &values[(i + 1) * w];
  if (target == TrackTarget::Rotation) {
    Quat q = slerp(Quat{a[0], a[1], a[2], a[3]}, Quat{b[0], b[1], b[2], b[3]}, f);
    out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
    return;
  }
  // Keys 10 at 0 s and 20 at 2 s, sampled at 0.5 s, give f = 0.25 and 12.5.
  for (size_t k = 0; k < w; ++k) out[k] = a[k] + (b[k] - a[k]) * f;
}

std::string Track::label() const {
  std::string what;
  switch (target) {
    case TrackTarget::Position: what = "position"; break;
    case TrackTarget::Rotation: what = "rotation"; break;
    case TrackTarget::Scale: what = "scale"; break;
    case TrackTarget::Active: what = "active"; break;
    case TrackTarget::Field: what = component + "." + field + (member.empty() ? "" : "." + member); break;
  }
  return path.empty() ? what : path + "/" + what;
}

std::shared_ptr<const Clip> ClipSet::find(std::string_view name) const {
  for (auto& c : clips)
    if (c->name == name) return c;
  return nullptr;
}

}  // namespace nw
