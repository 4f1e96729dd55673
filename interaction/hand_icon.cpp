/*
 * Sets the icon's state from the caller's flag, after checking for the player's tag.
 */
#include "interaction/hand_icon.h"

#include "platform/physics/components.h"

namespace interaction {

void hand_icon_follows_player(nw::Collider& other, nw::Ref<nw::GameObject>& pushHand, bool inside) {
  if (other.game_object().compare_tag("Player")) pushHand->set_active(inside);
}

}  // namespace interaction
