/*
 * Shows the generator's hand icon on entry and hides it on exit; StartaGeneratorn destroys its
 * volume once the generator runs.
 */
#include "interaction/TriggerGenerator.h"

#include "interaction/hand_icon.h"

NW_REGISTER_SCRIPT(TriggerGenerator)

void TriggerGenerator::describe(nw::Describe& d) { d.field("pushHand", pushHand); }

void TriggerGenerator::on_trigger_enter(nw::Collider& other) { interaction::hand_icon_follows_player(other, pushHand, true); }

void TriggerGenerator::on_trigger_exit(nw::Collider& other) { interaction::hand_icon_follows_player(other, pushHand, false); }
