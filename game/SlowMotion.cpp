/*
 * Sets the time scale once, at start, with nothing here to undo it.
 */
#include "game/SlowMotion.h"

NW_REGISTER_SCRIPT(SlowMotion)

void SlowMotion::start() { time().set_scale(0.4f); }
