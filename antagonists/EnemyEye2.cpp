/*
 * Registers the script; no method is defined or overridden here.
 */
#include "antagonists/EnemyEye2.h"

NW_REGISTER_SCRIPT(EnemyEye2)
