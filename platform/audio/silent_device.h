// The device that plays nothing: the shared clock alone, for headless runs,
// tests and machines without sound.
#pragma once

#include "platform/audio/mixer.h"

namespace nw::audio {

class SilentDevice final : public Mixer {
 public:
  explicit SilentDevice(WarningSink warn = {}) : Mixer(std::move(warn)) {}
  std::string_view backend_name() const override { return "silent"; }
};

}  // namespace nw::audio
