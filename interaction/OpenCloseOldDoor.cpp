/*
 * Checks the two clips each frame through HingedDoor and adds a sound to each swing, whoever
 * started the clip.
 */
#include "interaction/OpenCloseOldDoor.h"

NW_REGISTER_SCRIPT(OpenCloseOldDoor)

namespace {
// The tags must match those OpenDoor tests: it answers doorOpen with doorCloseR, and doorClosed
// with doorOpenR.
const interaction::DoorSwing kOpening{"doorOpenR", "timerDooropen", 1.0f, "doorOpen"};
const interaction::DoorSwing kClosing{"doorCloseR", "timerDoorclosed", 1.0f, "doorClosed"};
}  // namespace

void OpenCloseOldDoor::describe(nw::Describe& d) {
  d.field("DoorOpen", DoorOpen).field("open", open).field("close", close);
  d.op("timerDooropen", &OpenCloseOldDoor::timerDooropen).op("timerDoorclosed", &OpenCloseOldDoor::timerDoorclosed);
}

void OpenCloseOldDoor::update() {
  // The step is true only in the frame that notices the swing, so the sound starts once.
  if (door_.open_step(kOpening)) nw::sound::play_clip_at_point(world(), open, transform().position(), 1.0f);
  if (door_.close_step(kClosing)) nw::sound::play_clip_at_point(world(), close, transform().position(), 1.0f);
}

nw::Routine OpenCloseOldDoor::timerDooropen() { return door_.rearm(kOpening); }
nw::Routine OpenCloseOldDoor::timerDoorclosed() { return door_.rearm(kClosing); }
