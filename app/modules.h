// The engine modules the game is built from: their component types and systems.
#pragma once

namespace nw {
class TypeRegistry;
class World;
class Settings;
void register_module_types(TypeRegistry& r);
void add_module_systems(World& w, const Settings& s, bool headless);
}  // namespace nw
