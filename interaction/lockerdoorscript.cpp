/*
 * Drives a locker door through HingedDoor, opening step first.
 */
#include "interaction/lockerdoorscript.h"

NW_REGISTER_SCRIPT(lockerdoorscript)

namespace {
// Unlike the cabinet doors, neither swing names a routine or a later tag.
const interaction::DoorSwing kOpening{"LockerDoorOpen", nullptr, 0.0f, nullptr, true};
const interaction::DoorSwing kClosing{"LockerDoorClose", nullptr, 0.0f, nullptr, false};
}  // namespace

void lockerdoorscript::describe(nw::Describe& d) { d.field("doorOpen", doorOpen); }

void lockerdoorscript::update() {
  door_.open_step(kOpening);
  door_.close_step(kClosing);
}
