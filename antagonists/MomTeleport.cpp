#include "antagonists/MomTeleport.h"

#include "antagonists/AIfollow.h"
#include "platform/physics/components.h"

NW_REGISTER_SCRIPT(MomTeleport)

void MomTeleport::describe(nw::Describe& d) { d.field("mom", mom).field("teleportPoint", teleportPoint); }

void MomTeleport::on_trigger_enter(nw::Collider& other) {
  if (!other.game_object().compare_tag("Player")) return;
  if (mom->get_component<AIfollow>()->seePlayer) return;
  // Hidden while he moves, so his navigation agent takes up the new place when he is shown again.
  mom->set_active(false);
  mom->transform().set_position(teleportPoint->position());
  mom->set_active(true);
}
