/*
 * Switches the metal box's hand icon as the player comes and goes, until OpenMetalBox destroys the
 * box's volume.
 */
#include "interaction/TriggerMetalBox.h"

#include "interaction/hand_icon.h"

NW_REGISTER_SCRIPT(TriggerMetalBox)

void TriggerMetalBox::describe(nw::Describe& d) { d.field("pushHand", pushHand); }

void TriggerMetalBox::on_trigger_enter(nw::Collider& other) { interaction::hand_icon_follows_player(other, pushHand, true); }

void TriggerMetalBox::on_trigger_exit(nw::Collider& other) { interaction::hand_icon_follows_player(other, pushHand, false); }
