/*
 * Runs a side-hinged cabinet door by giving HingedDoor an opening and a closing swing each frame.
 */
#include "interaction/openCloseCabinetH.h"

NW_REGISTER_SCRIPT(openCloseCabinetH)

namespace {
// The second string repeats the name of an operation registered in describe; change both together.
const interaction::DoorSwing kOpening{"cabinetHdoorOpen", "timerDooropen", 4.0f, "cabinetHdoorOpen"};
const interaction::DoorSwing kClosing{"cabinetHdoorClose", "timerDoorclosed", 1.0f, "cabinetHdoorClosed"};
}  // namespace

void openCloseCabinetH::describe(nw::Describe& d) {
  d.field("cabinetDoorOpen", cabinetDoorOpen);
  d.op("timerDooropen", &openCloseCabinetH::timerDooropen).op("timerDoorclosed", &openCloseCabinetH::timerDoorclosed);
}

void openCloseCabinetH::update() {
  door_.open_step(kOpening);
  // A closing clip started while the door is still opening is honoured.
  door_.close_step(kClosing);
}

// Takes the same swing as update, so the step and its re-arming cannot drift apart.
nw::Routine openCloseCabinetH::timerDooropen() { return door_.rearm(kOpening); }
nw::Routine openCloseCabinetH::timerDoorclosed() { return door_.rearm(kClosing); }
