/*
 * Registers an inert script and describes its one field, player.
 */
#include "ui/GiveLastChanceToPlayer.h"

NW_REGISTER_SCRIPT(GiveLastChanceToPlayer)

void GiveLastChanceToPlayer::describe(nw::Describe& d) { d.field("player", player); }
