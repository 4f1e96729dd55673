// Building the game's world: types, modules, scenes, preferences and settings,
// the same in every mode.
#pragma once

#include <string>
#include <vector>

#include "app/options.h"
#include "platform/core/core.h"

namespace nw {

// Every component and script type the game knows.
void register_all_types(TypeRegistry& r);
// The engine modules a world needs, for the given mode.
void add_modules(World& w, const Settings& s, bool headless);

// Where the data (scenes/, assets/) lives: --data, then $NIGHTWOOD_DATA, then
// the build's source folder, then the current folder.
std::string find_data_dir(const Options& o);

// Sets up `w` from the options; false with every problem in `problems`.
bool boot_world(World& w, Settings& settings, const Options& o, std::vector<std::string>& problems);
// Loads the start scene (the option's, or build index 0).
bool load_start_scene(World& w, const Options& o, std::string& error);

}  // namespace nw
