// RIFF/WAVE reader for the PCM files that sound tools write.
#pragma once

#include "platform/audio/clip.h"

namespace nw::audio {

ClipLoad decode_wav(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace nw::audio
