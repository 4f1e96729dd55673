/*
 * Keeps the wishes scripts have for the program around them, and passes scene events on to them.
 * Quit, fog and frame pacing are stored as plain state to be read back, while addresses go
 * straight to the launcher. Scene handlers are stored with their owner's life flag, which is
 * tested before a call, so a handler ends with its script.
 */
#include "platform/app/app_services.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/settings.h"
#include "platform/core/world.h"

namespace nw {

// A null launcher is replaced by a recording one here and in set_launcher(), so launcher_ can be
// used without a check.
AppServices::AppServices(World& world, std::unique_ptr<UrlLauncher> launcher)
    : world_(world), launcher_(launcher ? std::move(launcher) : std::make_unique<RecordingLauncher>()) {}

void AppServices::quit() {
  if (!quit_requested_) world_.log().info("app: quit requested");
  quit_requested_ = true;
}

bool AppServices::open_url(const std::string& url) {
  if (!is_web_address(url)) {
    world_.log().warning("app: not opening \"" + url +
                         "\": only http and https addresses without spaces, quotes or control characters are opened");
    return false;
  }
  LaunchResult r = launcher_->open(url);
  if (!r.ok) {
    world_.log().warning("app: cannot open " + url + ": " + r.error);
    return false;
  }
  // Reached after the launcher reports success; refused or failed addresses are not listed.
  opened_.push_back(url);
  world_.log().debug("app: opened " + url);
  return true;
}

void AppServices::set_launcher(std::unique_ptr<UrlLauncher> launcher) {
  launcher_ = launcher ? std::move(launcher) : std::make_unique<RecordingLauncher>();
}

void AppServices::configure(const Settings& settings) {
  settings_ = settings;
  set_vsync_count(settings.get_bool("graphics.vsync") ? 1 : 0);
}

int AppServices::paced_frame_rate() const {
  // At 144 Hz a sync count of 2 gives 72. The division drops fractions, and the target rate is
  // ignored while syncing.
  if (vsync_count_ > 0) return refresh_rate_ / vsync_count_;
  return target_frame_rate_ > 0 ? target_frame_rate_ : 0;
}

void AppServices::scene_settings(World& w, const nlohmann::json& settings) {
  // Reset first, so fog does not carry over from the previous scene.
  fog_ = false;
  auto it = settings.find("fog");
  if (it == settings.end()) return;
  if (it->is_boolean()) {
    fog_ = it->get<bool>();
    return;
  }
  w.log().warning("scene \"" + w.active_scene_name() + "\": setting \"fog\" must be true or false, got " + it->dump() +
                  "; fog stays off");
}

int AppServices::on_scene_loaded(const Component& owner, std::function<void(const SceneEntry&)> handler) {
  scene_handlers_.push_back({next_handler_, &owner, owner.life(), std::move(handler)});
  return next_handler_++;
}

void AppServices::remove_scene_loaded(int id) {
  scene_handlers_.erase(std::remove_if(scene_handlers_.begin(), scene_handlers_.end(),
                                       [id](const SceneHandler& h) { return h.id == id; }),
                        scene_handlers_.end());
}

void AppServices::scene_loaded(World& w) {
  const SceneEntry* found = w.scene_by_name(w.active_scene_name());
  SceneEntry entry = found ? *found : SceneEntry{w.active_scene_name(), w.active_scene_index(), {}};
  // Handlers may add or remove handlers; the ones present now are the ones called.
  std::vector<SceneHandler> now = scene_handlers_;
  for (const SceneHandler& h : now) {
    auto life = h.owner_life.lock();
    // Tested before the owner is used below, as its pointer may no longer be valid; the dead
    // handler is dropped for good.
    if (!life || !*life) {
      remove_scene_loaded(h.id);
      continue;
    }
    // An earlier handler in this round may have removed this one, which the copy would not show.
    bool still = std::any_of(scene_handlers_.begin(), scene_handlers_.end(), [&](auto& x) { return x.id == h.id; });
    if (still) w.guarded(*h.owner, [&] { h.handler(entry); });
  }
}

void AppServices::end_frame(World& w) { launcher_->poll(w.log()); }

AppServices& app(World& w) {
  if (AppServices* a = w.system<AppServices>()) return *a;
  return w.add_system<AppServices>(w);
}

}  // namespace nw
