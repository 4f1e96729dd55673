/*
 * Shows and hides the wooden box's hand icon through the shared helper, until PushWoodenBox
 * destroys the box's volume.
 */
#include "interaction/TriggerWoodenBox.h"

#include "interaction/hand_icon.h"

NW_REGISTER_SCRIPT(TriggerWoodenBox)

void TriggerWoodenBox::describe(nw::Describe& d) { d.field("pushHand", pushHand); }

void TriggerWoodenBox::on_trigger_enter(nw::Collider& other) { interaction::hand_icon_follows_player(other, pushHand, true); }

void TriggerWoodenBox::on_trigger_exit(nw::Collider& other) { interaction::hand_icon_follows_player(other, pushHand, false); }
