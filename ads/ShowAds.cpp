/*
 * Registers the script type, which adds no behaviour of its own.
 */
#include "ads/ShowAds.h"

NW_REGISTER_SCRIPT(ShowAds)
