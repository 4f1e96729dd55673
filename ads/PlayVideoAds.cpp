#include "ads/PlayVideoAds.h"

#include "platform/app/app_services.h"
#include "platform/audio/components.h"

NW_REGISTER_SCRIPT(PlayVideoAds)

void PlayVideoAds::awake() {
  // Tied to this script: it stops hearing scene loads when its object goes.
  nw::app(world()).on_scene_loaded(*this, [this](const nw::SceneEntry&) {
    time().set_scale(1);
    nw::sound::set_listener_volume(world(), 1);
  });
}
