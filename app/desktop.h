// The game in a window (desktop play) and offscreen (screenshots).
#pragma once

#include "app/options.h"

namespace nw {

// Plays in a window until quit. Returns the exit code; prints one clear line
// when there is no display.
int run_windowed(const Options& o);
// Renders `o.frames` frames offscreen and writes `o.screenshot`.
int run_screenshot(const Options& o);

}  // namespace nw
