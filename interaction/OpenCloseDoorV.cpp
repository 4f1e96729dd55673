/*
 * Each frame first checks whether the door's health has run out, then lets HingedDoor look for the
 * four swing clips. Smashing happens once, guarded by doorDead, and starts the removal; swings
 * flip doorOpen and get their tag back after 1 s of game time.
 */
#include "interaction/OpenCloseDoorV.h"

#include "platform/anim/animation.h"

NW_REGISTER_SCRIPT(OpenCloseDoorV)

namespace {
// Since both sides share doorOpen, either closing clip can close a door opened by either opening
// clip. The tag follows the clip: InnerDoorHOpen leads to innerdoorHOpen, and InnerDoorVClose
// after it to innerdoorVClosed.
const interaction::DoorSwing kOpeningH{"InnerDoorHOpen", "timerDooropen", 1.0f, "innerdoorHOpen"};
const interaction::DoorSwing kClosingH{"InnerDoorHClose", "timerDoorclosed", 1.0f, "innerdoorHClosed"};
const interaction::DoorSwing kOpeningV{"InnerDoorVOpen", "timerDoorVopen", 1.0f, "innerdoorVOpen"};
const interaction::DoorSwing kClosingV{"InnerDoorVClose", "timerDoorVclosed", 1.0f, "innerdoorVClosed"};
}  // namespace

void OpenCloseDoorV::describe(nw::Describe& d) {
  d.field("doorOpen", doorOpen)
      .field("doorHealth", doorHealth)
      .field("doorDead", doorDead)
      .field("doorStop", doorStop)
      .field("doorDeadLjud", doorDeadLjud);
  d.op("timerDooropen", &OpenCloseDoorV::timerDooropen)
      .op("timerDoorclosed", &OpenCloseDoorV::timerDoorclosed)
      .op("timerDoorVopen", &OpenCloseDoorV::timerDoorVopen)
      .op("timerDoorVclosed", &OpenCloseDoorV::timerDoorVclosed)
      .op("removeDoor", &OpenCloseDoorV::removeDoor);
}

// Replaces any stored health. It has to be set before the first update, where the default of 0
// would count as smashed.
void OpenCloseDoorV::start() { doorHealth = 100; }

void OpenCloseDoorV::update() {
  if (doorHealth <= 0 && !doorDead) {
    doorDead = true;
    get_component<nw::Animation>()->play("InnerDoorVSmash");
    game_object().set_tag("Untagged");
    interaction::set_door_collider(game_object(), false);
    doorStop->set_active(false);
    nw::sound::play_clip_at_point(world(), doorDeadLjud, transform().position(), 1.0f);
    start_routine(removeDoor(), "removeDoor");
  }
  // The flag is read again before each check, so one frame can open on one
  // side and close on the other.
  door_.open_step(kOpeningH);
  door_.close_step(kClosingH);
  door_.open_step(kOpeningV);
  door_.close_step(kClosingV);
}

nw::Routine OpenCloseDoorV::timerDooropen() { return door_.rearm(kOpeningH); }
nw::Routine OpenCloseDoorV::timerDoorclosed() { return door_.rearm(kClosingH); }
nw::Routine OpenCloseDoorV::timerDoorVopen() { return door_.rearm(kOpeningV); }
nw::Routine OpenCloseDoorV::timerDoorVclosed() { return door_.rearm(kClosingV); }

nw::Routine OpenCloseDoorV::removeDoor() {
  // The smash clip plays on this same object, so destroying it at once would cut the clip off.
  co_await nw::wait_seconds(10);
  world().destroy(game_object());
}
