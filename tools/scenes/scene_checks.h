// The scene checks, as functions that list what is wrong (empty: all well),
// so the tests can run them on the real scenes and on broken copies alike.
// Every message starts with the object path it is about.
#pragma once

#include <string>
#include <vector>

#include "tools/scenes/scene_world.h"

namespace scene_checks {

// The names, tags, clips and references that the level's scripts look up.
std::vector<std::string> level_vocabulary_failures(SceneWorld& s);
// The same for the menu's scripts.
std::vector<std::string> menu_vocabulary_failures(SceneWorld& s);
// Every reference field of every script in the loaded scene is set, except
// those the scripts fill in themselves at start-up or never read.
std::vector<std::string> empty_reference_failures(SceneWorld& s);

// Places that must be reachable on foot from "PlayerSpawn": waypoints, the
// maniac's spots, every item candidate (within 4 units of a walkable point),
// every device and every trigger volume.
std::vector<std::string> reachability_failures(SceneWorld& s);

}  // namespace scene_checks
