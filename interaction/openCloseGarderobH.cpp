/*
 * Works a door from two constant swings: update() tries opening before closing, and each timer
 * operation returns the rearm routine for its own swing.
 */
#include "interaction/openCloseGarderobH.h"

NW_REGISTER_SCRIPT(openCloseGarderobH)

namespace {
// The timer name repeats the one given to d.op in describe(); renaming one means renaming the
// other.
const interaction::DoorSwing kOpening{"garderobHopen", "timerDooropen", 4.0f, "gardeHdoorOpen"};
const interaction::DoorSwing kClosing{"garderobHclose", "timerDoorclosed", 1.0f, "gardeHdoorClosed"};
}  // namespace

void openCloseGarderobH::describe(nw::Describe& d) {
  d.field("garderobDoorOpen", garderobDoorOpen);
  d.op("timerDooropen", &openCloseGarderobH::timerDooropen).op("timerDoorclosed", &openCloseGarderobH::timerDoorclosed);
}

void openCloseGarderobH::update() {
  door_.open_step(kOpening);
  // A closing clip started while the door is still opening is honoured.
  door_.close_step(kClosing);
}

nw::Routine openCloseGarderobH::timerDooropen() { return door_.rearm(kOpening); }
nw::Routine openCloseGarderobH::timerDoorclosed() { return door_.rearm(kClosing); }
