// The faders' one step: every call moves a source's volume by rate × this
// frame's game time, so a fader called once a frame fades at `rate` per second
// and stands still while the game is paused (time scale 0).
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

namespace audio_fade {

inline void step_volume(nw::Behaviour& self, nw::AudioSource& source, float rate_per_second) {
  // The source clamps to 0..1; faders without a limit of their own rely on it.
  source.set_volume(source.volume() + rate_per_second * self.time().delta());
}

// The fader's own source: the one on its object. A missing one ends the step.
inline nw::AudioSource& own_source(nw::Behaviour& self) { return self.get_component<nw::AudioSource>().checked(); }

}  // namespace audio_fade
