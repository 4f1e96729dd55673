/*
 * Registers a behaviour with no fields and no callbacks of its own.
 */
#include "interaction/WashingMashineTrigger.h"

NW_REGISTER_SCRIPT(WashingMashineTrigger)
