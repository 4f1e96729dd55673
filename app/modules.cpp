#include "app/modules.h"

#include "app/game_setup.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/substitute_backend.h"
#include "platform/app/app_services.h"
#include "platform/anim/anim.h"
#include "platform/anim/anim_system.h"
#include "platform/audio/components.h"
#include "platform/nav/components.h"
#include "platform/physics/components.h"
#include "platform/scene/scene_components.h"
#include "platform/touch/touch_controls.h"
#include "platform/ui/ui.h"

namespace nw {

void register_module_types(TypeRegistry& r) {
  register_scene_types(r);
  register_physics_types(r);
  register_nav_types(r);
  register_audio_types(r);
  register_anim_types(r);
  register_ui_types(r);
  register_touch_types(r);
}

void add_module_systems(World& w, const Settings& s, bool headless) {
  register_ui_assets(w.assets());
  register_anim_assets(w.assets());
  add_picture_loader(w.assets());
  ui(w);
  anim_system(w);
  register_touch(w);
  add_audio_loader(w.assets());
  // Headless runs never touch a sound card; a desktop run without one goes silent with one warning.
  add_audio_system(w, headless || !s.get_bool("audio.enabled"));
  physics_system(w);
  add_nav_system(w);
  app(w).configure(s);
  AdsService& service = ads(w);
  service.set_backend(make_ad_backend(s));
  // While an advert that pauses the game is up, sound pauses with it.
  service.on_pause_game([&w](bool paused) { sound::set_listener_paused(w, paused); });
}

void add_modules(World& w, const Settings& s, bool headless) { add_module_systems(w, s, headless); }

}  // namespace nw
