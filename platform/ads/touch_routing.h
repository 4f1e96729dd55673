// Raw touches from the device or a scenario, on their way to Input: whatever
// the advertising service has on the screen sits on top and takes them first.
// The app and the scenario runner call these instead of Input's own feeders.
#pragma once

#include "platform/core/math.h"

namespace nw {

class World;

void route_finger_down(World& w, int id, Vec2 position);
void route_finger_move(World& w, int id, Vec2 position);
void route_finger_up(World& w, int id);
void route_finger_cancel(World& w, int id);

}  // namespace nw
