/*
 * Runs the V cabinet door like the H one, with its own clip and tag names.
 */
#include "interaction/openCloseCabinetV.h"

NW_REGISTER_SCRIPT(openCloseCabinetV)

namespace {
const interaction::DoorSwing kOpening{"cabinetVdoorOpen", "timerDooropen", 4.0f, "cabinetVdoorOpen"};
// The first and last strings differ by one letter, Close against Closed, and are not
// interchangeable.
const interaction::DoorSwing kClosing{"cabinetVdoorClose", "timerDoorclosed", 1.0f, "cabinetVdoorClosed"};
}  // namespace

void openCloseCabinetV::describe(nw::Describe& d) {
  d.field("cabinetDoorOpen", cabinetDoorOpen);
  d.op("timerDooropen", &openCloseCabinetV::timerDooropen).op("timerDoorclosed", &openCloseCabinetV::timerDoorclosed);
}

void openCloseCabinetV::update() {
  door_.open_step(kOpening);
  // A closing clip started while the door is still opening is honoured.
  door_.close_step(kClosing);
}

// Both routines only pass their swing on; the waiting and tagging belong to HingedDoor.
nw::Routine openCloseCabinetV::timerDooropen() { return door_.rearm(kOpening); }
nw::Routine openCloseCabinetV::timerDoorclosed() { return door_.rearm(kClosing); }
