#include "audio/WaterMovement.h"

#include <cmath>

NW_REGISTER_SCRIPT(WaterMovement)

void WaterMovement::describe(nw::Describe& d) { d.field("waterSurface", waterSurface).field("pipeWater", pipeWater); }

void WaterMovement::update() {
  // Game time in double: hours into a session, a float would make the water stutter.
  const double t = time().time();
  // Ping-pong over 0..1 with a 10-second period: the surface sways back and forth.
  const double r = 0.2 * t - 2.0 * std::floor(0.2 * t / 2.0);
  const float p = static_cast<float>(1.0 - std::fabs(r - 1.0));
  waterSurface->material().main_texture_offset = nw::Vec2{0.05f * p, 0.05f * p};
  // The pipe's water only ever runs one way.
  pipeWater->material().main_texture_offset =
      nw::Vec2{static_cast<float>(std::fmod(0.2 * t, 1.0)), static_cast<float>(std::fmod(1.3 * t, 1.0))};
}
