// Application services the scripts ask of the program around them: quit, open
// a web address, the frame-rate and vertical-sync wishes, the display's
// refresh rate, the scene's fog switch and word of each finished scene load. The main loop in app/ reads these
// back (quit_requested, frame pacing, fog) and does the platform work.
//
//   AppServices& a = nw::app(world);   // create before the first scene loads,
//                                       // so its "fog" setting reaches it
//   a.open_url(settings.get_string("web.more_games_page"));
//   a.set_target_frame_rate(a.refresh_rate()); a.set_vsync_count(0);
#pragma once

#include "platform/core/settings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/url_launcher.h"
#include "platform/core/system.h"

namespace nw {

class Component;
class Settings;
class World;
struct SceneEntry;

class AppServices : public System {
 public:
  // No launcher: addresses are only recorded (headless, tests).
  explicit AppServices(World& world, std::unique_ptr<UrlLauncher> launcher = nullptr);

  // ---- what the scripts call
  // Records the wish; the main loop ends the program after the frame.
  void quit();
  bool quit_requested() const { return quit_requested_; }

  // Opens an http or https address (checked with is_web_address: no other
  // scheme, no spaces, quotes or control characters). False, with a warning
  // naming the address, when it is refused or the launcher fails.
  bool open_url(const std::string& url);
  // Every address handed to the launcher, in order.
  const std::vector<std::string>& opened_urls() const { return opened_; }

  // Frames per second the game asks for; -1 (any value <= 0) leaves it to the platform.
  int target_frame_rate() const { return target_frame_rate_; }
  void set_target_frame_rate(int fps) { target_frame_rate_ = fps > 0 ? fps : -1; }
  // Vertical blanks per frame: 0 = do not wait, 1 = every blank, up to 4.
  int vsync_count() const { return vsync_count_; }
  void set_vsync_count(int n) { vsync_count_ = n < 0 ? 0 : n > 4 ? 4 : n; }
  // The display mode's refresh rate in Hz; 60 until the app learns the real one.
  int refresh_rate() const { return refresh_rate_; }

  // The scene's fog; each scene starts with its own "fog" setting (off when absent).
  bool fog() const { return fog_; }
  void set_fog(bool on) { fog_ = on; }

  // Called after every scene load, once the scene's objects are loaded and
  // enabled. A handler tied to a script stops with it (a script that survives
  // scene loads keeps hearing them), and a missing reference inside it ends
  // only that handler.
  int on_scene_loaded(const Component& owner, std::function<void(const SceneEntry&)> handler);
  void remove_scene_loaded(int id);

  // ---- what the app and the renderer use
  void set_launcher(std::unique_ptr<UrlLauncher> launcher);
  UrlLauncher& launcher() { return *launcher_; }
  // 0 or less means unknown (headless, or the display would not say).
  void set_refresh_rate(int hz) { refresh_rate_ = hz > 0 ? hz : kDefaultRefreshRate; }
  // Starting values from the settings file (graphics.vsync).
  void configure(const Settings& settings);
  // The game's settings (advertising keys, web addresses, live-build switch):
  // defaults until configure() has run.
  const Settings& settings() const { return settings_; }
  // Frames per second the main loop should pace itself to: the refresh rate
  // divided by the sync count while syncing, else the target; 0 = no limit asked for.
  int paced_frame_rate() const;

  static constexpr int kDefaultRefreshRate = 60;

  void scene_settings(World& w, const nlohmann::json& settings) override;
  void scene_loaded(World& w) override;
  void end_frame(World& w) override;

 private:
  Settings settings_;
  World& world_;
  std::unique_ptr<UrlLauncher> launcher_;
  std::vector<std::string> opened_;
  bool quit_requested_ = false;
  int target_frame_rate_ = -1;
  int vsync_count_ = 1;
  int refresh_rate_ = kDefaultRefreshRate;
  bool fog_ = false;

  struct SceneHandler {
    int id;
    const Component* owner;
    std::weak_ptr<const bool> owner_life;
    std::function<void(const SceneEntry&)> handler;
  };
  std::vector<SceneHandler> scene_handlers_;
  int next_handler_ = 1;
};

// The world's application services; created on first use with a recording launcher.
AppServices& app(World& w);

}  // namespace nw
