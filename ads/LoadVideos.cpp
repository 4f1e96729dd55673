/*
 * Clears a listener pause or low volume that outlived the previous scene.
 */
#include "ads/LoadVideos.h"

#include "platform/audio/components.h"

NW_REGISTER_SCRIPT(LoadVideos)

void LoadVideos::start() {
  nw::sound::set_listener_volume(world(), 1);
  nw::sound::set_listener_paused(world(), false);
}
