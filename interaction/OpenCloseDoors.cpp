/*
 * Looks for the two OH clips each frame and leaves the swing to HingedDoor, which writes DoorOpen
 * through a reference.
 */
#include "interaction/OpenCloseDoors.h"

NW_REGISTER_SCRIPT(OpenCloseDoors)

namespace {
// OHdoorOpen is both the clip and the tag given afterwards; OpenDoor answers that tag by playing
// OHdoorClose.
const interaction::DoorSwing kOpening{"OHdoorOpen", "timerDooropen", 1.0f, "OHdoorOpen"};
const interaction::DoorSwing kClosing{"OHdoorClose", "timerDoorclosed", 1.0f, "OHdoorClosed"};
}  // namespace

void OpenCloseDoors::describe(nw::Describe& d) {
  d.field("DoorOpen", DoorOpen);
  d.op("timerDooropen", &OpenCloseDoors::timerDooropen).op("timerDoorclosed", &OpenCloseDoors::timerDoorclosed);
}

void OpenCloseDoors::update() {
  door_.open_step(kOpening);
  // A closing clip started while the door is still opening is honoured.
  door_.close_step(kClosing);
}

nw::Routine OpenCloseDoors::timerDooropen() { return door_.rearm(kOpening); }
nw::Routine OpenCloseDoors::timerDoorclosed() { return door_.rearm(kClosing); }
