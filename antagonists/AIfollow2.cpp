/*
 * Registers the script and adds no behaviour of its own.
 */
#include "antagonists/AIfollow2.h"

NW_REGISTER_SCRIPT(AIfollow2)
