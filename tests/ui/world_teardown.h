// Takes a test world's objects down through the frame's own removal, parents
// before children, before the world itself goes.
//
// World's destructor walks a copy of its object list and removes each entry,
// but removing a parent already removes (and frees) its children, so a world
// that still holds a hierarchy reads freed memory as it dies. Until that is
// fixed in the core, fixtures with hierarchies clear themselves first.
#pragma once

#include "platform/core/world.h"

namespace nw::test {

inline void take_down(World& w) {
  for (GameObject* root : w.roots()) w.destroy(*root);
  w.frame(0);
}

}  // namespace nw::test
