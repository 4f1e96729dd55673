/*
 * Only registers the type; its empty methods are in the header.
 */
#include "ui/PressNoThanks.h"

NW_REGISTER_SCRIPT(PressNoThanks)
