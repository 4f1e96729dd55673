// Ogg Vorbis reader, on stb_vorbis.
#pragma once

#include "platform/audio/clip.h"

namespace nw::audio {

ClipLoad decode_ogg(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace nw::audio
