// Pictures made in code for the demo and benchmark scenes, so they need no files.
#pragma once

#include <cstdint>

#include "platform/render/image.h"

namespace nw::gfx::demo {

Image forest_floor(int size, uint32_t seed);   // moss, earth and needles
Image bark(int size, uint32_t seed);           // vertical streaks
Image planks(int size, uint32_t seed);         // weathered boards with dark seams
Image button_panel(int width, int height);     // rounded, bordered, see-through
Image ring(int size);                          // the joystick's outline

}  // namespace nw::gfx::demo
