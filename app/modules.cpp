#include "app/modules.h"

#include "app/game_setup.h"

namespace nw {

void register_module_types(TypeRegistry& r) { (void)r; }

void add_module_systems(World& w, const Settings& s, bool headless) {
  (void)w;
  (void)s;
  (void)headless;
}

void add_modules(World& w, const Settings& s, bool headless) { add_module_systems(w, s, headless); }

}  // namespace nw
