/*
 * Destroys its whole object, not just the script, once a collider tagged Player has made it
 * activate momFly.
 */
#include "antagonists/TriggerMomFly.h"

#include "platform/physics/components.h"

NW_REGISTER_SCRIPT(TriggerMomFly)

void TriggerMomFly::describe(nw::Describe& d) { d.field("momFly", momFly); }

void TriggerMomFly::on_trigger_enter(nw::Collider& other) {
  if (!other.game_object().compare_tag("Player")) return;
  momFly->set_active(true);
  world().destroy(game_object());
}
