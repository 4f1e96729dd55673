/*
 * Ties the record player's hand icon to the player's presence; StartaSkivan leaves the icon up, so
 * only leaving hides it here.
 */
#include "interaction/TriggerSkivspelare.h"

#include "interaction/hand_icon.h"

NW_REGISTER_SCRIPT(TriggerSkivspelare)

void TriggerSkivspelare::describe(nw::Describe& d) { d.field("pushHand", pushHand); }

void TriggerSkivspelare::on_trigger_enter(nw::Collider& other) { interaction::hand_icon_follows_player(other, pushHand, true); }

void TriggerSkivspelare::on_trigger_exit(nw::Collider& other) { interaction::hand_icon_follows_player(other, pushHand, false); }
