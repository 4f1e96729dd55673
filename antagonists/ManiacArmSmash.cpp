/*
 * Exposes smashSound through describe and plays nothing by itself.
 */
#include "antagonists/ManiacArmSmash.h"

NW_REGISTER_SCRIPT(ManiacArmSmash)

void ManiacArmSmash::describe(nw::Describe& d) { d.field("smashSound", smashSound); }
