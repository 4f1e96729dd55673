/*
 * Registers the script and gives it no trigger handler.
 */
#include "antagonists/TriggerBigHead.h"

NW_REGISTER_SCRIPT(TriggerBigHead)
