/*
 * Reacts to a collider tagged Player by activating the bats and then destroying triggerHolder;
 * other colliders change nothing.
 */
#include "antagonists/TriggerBats.h"

#include "platform/physics/components.h"

NW_REGISTER_SCRIPT(TriggerBats)

void TriggerBats::describe(nw::Describe& d) { d.field("bats", bats).field("triggerHolder", triggerHolder); }

void TriggerBats::on_trigger_enter(nw::Collider& other) {
  if (!other.game_object().compare_tag("Player")) return;
  bats->set_active(true);
  world().destroy(*triggerHolder);
}
