// Small clips made in code, so a test states exactly how long its sound lasts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip.h"

namespace nw::audio::testing {

// A mono clip of `seconds` at `rate` frames per second, a quiet saw wave.
inline ClipPtr make_clip(double seconds, int rate = 8000, std::string name = "made-in-test") {
  auto clip = std::make_shared<Clip>();
  clip->name = std::move(name);
  clip->channels = 1;
  clip->sample_rate = rate;
  clip->samples.resize(static_cast<std::size_t>(seconds * rate + 0.5));
  for (std::size_t i = 0; i < clip->samples.size(); ++i)
    clip->samples[i] = static_cast<std::int16_t>((i % 64) * 256 - 8192);
  return clip;
}

// Runs `seconds` of frames of `step` each, as the game loop would.
template <class DeviceT>
void run(DeviceT& device, double seconds, double step = 1.0 / 60.0) {
  for (double t = 0; t + 1e-9 < seconds; t += step) device.update(step);
}

}  // namespace nw::audio::testing
