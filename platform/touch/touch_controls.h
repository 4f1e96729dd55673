// The touch-controls package: the look pad and the axis query by name.
//   TouchPad                       a screen area (with a RectTransform, under a canvas)
//   touch_axis(world, "Horizontal") the drag rate of the finger a pad owns
#pragma once

#include <string_view>

#include "platform/touch/touch_pad.h"

namespace nw {

class TypeRegistry;
class World;

// The sum of the named axis over the shown pads that declare it; 0 when no
// finger drags. A name that no pad in the world declares (shown or hidden) is
// reported once, as a warning, and reads 0.
float touch_axis(World& w, std::string_view name);
// Whether some pad in the world, shown or hidden, declares the axis: for
// checking a script field that holds an axis name.
bool is_touch_axis(World& w, std::string_view name);

// TouchPad, by name for scenes.
void register_touch_types(TypeRegistry& r);
// The types and the module itself, for a world (call at start-up, before the first frame).
void register_touch(World& w);

}  // namespace nw
