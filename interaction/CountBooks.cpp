/*
 * Registers the script by name; it has no fields or behaviour.
 */
#include "interaction/CountBooks.h"

NW_REGISTER_SCRIPT(CountBooks)
