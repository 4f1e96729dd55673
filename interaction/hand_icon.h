// What the five device volumes share: the device's hand icon shows while the
// player stands inside the volume. Anything else entering or leaving is ignored.
#pragma once

#include "platform/core/core.h"

namespace interaction {

// Shows (`inside`) or hides the hand icon when `other` belongs to the player.
void hand_icon_follows_player(nw::Collider& other, nw::Ref<nw::GameObject>& pushHand, bool inside);

}  // namespace interaction
