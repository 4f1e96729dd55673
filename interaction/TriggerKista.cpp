/*
 * Forwards entries and exits at the chest to the shared icon helper, true to show and false to
 * hide.
 */
#include "interaction/TriggerKista.h"

#include "interaction/hand_icon.h"

NW_REGISTER_SCRIPT(TriggerKista)

void TriggerKista::describe(nw::Describe& d) { d.field("pushHand", pushHand); }

void TriggerKista::on_trigger_enter(nw::Collider& other) { interaction::hand_icon_follows_player(other, pushHand, true); }

void TriggerKista::on_trigger_exit(nw::Collider& other) { interaction::hand_icon_follows_player(other, pushHand, false); }
