/*
 * The first collider tagged Player to enter plays the door's closing clip and starts a routine
 * that destroys Nos one second later.
 */
#include "interaction/triggerCloseDoor.h"

#include "platform/anim/animation.h"
#include "platform/physics/components.h"

NW_REGISTER_SCRIPT(triggerCloseDoor)

void triggerCloseDoor::describe(nw::Describe& d) {
  d.field("door", door).field("Nos", Nos).field("haveTrigged", haveTrigged);
  d.op("destroyNos", &triggerCloseDoor::destroyNos);
}

void triggerCloseDoor::on_trigger_enter(nw::Collider& other) {
  if (haveTrigged || !other.game_object().compare_tag("Player")) return;
  // Set before the clip and the routine are started, so a later entry returns above and starts
  // neither again.
  haveTrigged = true;
  door->get_component<nw::Animation>()->play("doorCloseR");
  start_routine(destroyNos(), "destroyNos");
}

nw::Routine triggerCloseDoor::destroyNos() {
  co_await nw::wait_seconds(1);
  world().destroy(*Nos);
}
