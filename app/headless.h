// The headless main loop: fixed frame time, a seed, no window, no sound; input
// from a scenario.
#pragma once

#include <iosfwd>

#include "app/options.h"

namespace nw {

// Returns the process exit code: 0 done, 1 the game could not start,
// 2 a bad scenario or command line, 3 a scenario expectation failed.
int run_headless(const Options& o, std::ostream& out);

}  // namespace nw
