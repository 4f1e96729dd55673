// The advertising service as the game sees it: consent, metadata, the
// pause-game setting, initialisation with its success event, the test suite,
// and interstitial adverts. Every answer reaches the game as an event raised
// from the engine frame (early in the frame, after input), never from inside
// the call that caused it. Behind it sits a backend (ad_backend.h); the local
// substitute (substitute_backend.h) is the one the settings choose today.
//
//   AdsService& s = nw::ads(world);
//   s.on_init_success.subscribe(*this, [this](const nw::AdConfig&) { ... });
//   s.set_pause_game(true); s.init(appKey);
//   auto ad = s.create_interstitial(unitId);
//   ad->on_closed.subscribe(*this, [this](const nw::AdInfo&) { ToMainMenu(); });
//   ad->load();  ...  if (ad->is_ready()) ad->show();
//
// While an advert is up with pause-game set, game time stops (time scale 0,
// the previous scale comes back afterwards) and the pause hook is called, which
// the app wires to the audio listener. Whatever covers the screen also takes
// every touch: the app routes raw touches through touch_routing.h.
//
// Every call is recorded with its arguments and every raised event with its
// frame, so tests can check what the game told the service.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads/ad_backend.h"
#include "platform/ads/ad_event.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/core/system.h"

namespace nw {

class World;

class AdsService : public System, private AdReports {
 public:
  // Starts with the substitute in its default mode; the app sets the one the settings name.
  explicit AdsService(World& world, std::unique_ptr<AdBackend> backend = nullptr);
  ~AdsService() override;
  int order() const override { return -90; }  // right after input

  // ---- what the game calls
  void set_consent(bool consent);
  void set_metadata(const std::string& key, const std::string& value);
  void set_pause_game(bool pause);
  // Starts the service; later `on_init_success` (or `on_init_failed`). Calls
  // made while it is starting share one answer; a call once it has started
  // is answered again.
  void init(const std::string& app_key);
  // Opens the service's diagnostic screen; ignored, with a warning, before the
  // service has started.
  void launch_test_suite();
  std::shared_ptr<InterstitialAd> create_interstitial(const std::string& ad_unit_id);

  AdEvent<const AdConfig&> on_init_success;
  AdEvent<const AdError&> on_init_failed;

  // ---- what the service holds
  std::optional<bool> consent() const { return consent_; }
  // Every pair set, in order (a key set twice appears twice).
  const std::vector<std::pair<std::string, std::string>>& metadata() const { return metadata_; }
  bool pause_game() const { return pause_game_; }
  bool initialized() const { return initialized_; }
  // True while an advert's pause holds the game.
  bool game_paused() const { return paused_; }
  // What to draw over everything; plain data until the interface draws it.
  const AdCard& card() const { return backend_->card(); }
  bool covers_screen() const { return backend_->card().visible; }
  bool test_suite_open() const { return covers_screen() && card().kind == AdCardKind::TestSuite; }

  // ---- the app's side
  void set_backend(std::unique_ptr<AdBackend> backend);
  AdBackend& backend() { return *backend_; }
  // Called with true when an advert pauses the game and false when it lets go.
  void on_pause_game(std::function<void(bool paused)> hook) { pause_hook_ = std::move(hook); }
  // Raw touches pass here before they reach Input. True: the card took it.
  // A finger that lands on the card belongs to it until lifted; lifting it
  // closes the card. Fingers the game held when the card went up are cancelled.
  bool take_finger_down(int id);
  bool take_finger_move(int id);
  bool take_finger_up(int id);
  bool take_finger_cancel(int id);

  // ---- the record
  const std::vector<AdCall>& calls() const { return calls_; }
  std::vector<AdCall> calls_of(std::string_view op) const;
  const std::vector<AdEventRecord>& events() const { return events_; }

  void begin_frame(World& w) override;

 private:
  friend class InterstitialAd;
  struct Pending {
    uint64_t not_before;  // first frame it may be raised in
    bool init = false;
    bool ok = false;
    int ad = 0;
    AdEventKind kind = AdEventKind::Loaded;
    AdError error;
  };

  void report_init(bool ok, const AdError& error) override;
  void report_ad(int ad, AdEventKind kind, const AdError& error) override;
  void record(const char* op, int ad, std::vector<std::string> args);
  uint64_t frame() const;
  void deliver(const Pending& p);
  void deliver_ad(const Pending& p);
  void pause(bool on);

  void ad_load(InterstitialAd& ad);
  bool ad_is_ready(InterstitialAd& ad);
  void ad_show(InterstitialAd& ad, const std::string& placement);

  World& world_;
  std::unique_ptr<AdBackend> backend_;
  std::function<void(bool)> pause_hook_;

  std::optional<bool> consent_;
  std::vector<std::pair<std::string, std::string>> metadata_;
  bool pause_game_ = false;
  bool initialized_ = false;
  std::string app_key_;

  std::map<int, std::weak_ptr<InterstitialAd>> ads_;
  int next_ad_ = 1;

  std::vector<Pending> queue_;
  bool in_update_ = false;

  bool paused_ = false;
  float scale_before_pause_ = 1;
  bool was_covered_ = false;
  std::set<int> card_fingers_;

  std::vector<AdCall> calls_;
  std::vector<AdEventRecord> events_;
};

// The world's advertising service; created on first use.
AdsService& ads(World& w);

}  // namespace nw
