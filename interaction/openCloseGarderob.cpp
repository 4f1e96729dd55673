/*
 * Each frame the door is offered its opening swing and then its closing one; the two timer
 * operations return the door's rearm routine for the same pair of swings.
 */
#include "interaction/openCloseGarderob.h"

NW_REGISTER_SCRIPT(openCloseGarderob)

namespace {
// The second string matches an operation name registered in describe(), so the two have to change
// together.
const interaction::DoorSwing kOpening{"OHdoorOpen", "timerDooropen", 4.0f, "OHdoorOpen"};
const interaction::DoorSwing kClosing{"OHdoorClose", "timerDoorclosed", 1.0f, "OHdoorClosed"};
}  // namespace

void openCloseGarderob::describe(nw::Describe& d) {
  d.field("garderobDoorOpen", garderobDoorOpen);
  d.op("timerDooropen", &openCloseGarderob::timerDooropen).op("timerDoorclosed", &openCloseGarderob::timerDoorclosed);
}

void openCloseGarderob::update() {
  door_.open_step(kOpening);
  // A closing clip started while the door is still opening is honoured.
  door_.close_step(kClosing);
}

nw::Routine openCloseGarderob::timerDooropen() { return door_.rearm(kOpening); }
nw::Routine openCloseGarderob::timerDoorclosed() { return door_.rearm(kClosing); }
