// A full-screen advert of one advert unit, made by AdsService::create_interstitial.
// Its answers (loaded, failed, displayed, closed, ...) come as events on a later frame.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_types.h"

namespace nw {

class AdsService;

class InterstitialAd {
 public:
  enum class State : uint8_t { Idle, Loading, Ready, Showing };

  const std::string& ad_unit_id() const { return unit_; }
  int serial() const { return serial_; }
  State state() const { return state_; }

  // Asks for an advert; later `on_loaded` or `on_load_failed`. Ignored while
  // one is loading, loaded or on the screen.
  void load();
  // A loaded advert that can be shown now.
  bool is_ready();
  // Puts the loaded advert on the screen; later exactly one of `on_closed` or
  // `on_display_failed` (with `on_displayed` first when it did go up). With
  // nothing loaded it fails the same way, on a later frame.
  void show(const std::string& placement = {});

  // Subscribed in this order by the level's advert script.
  AdEvent<const AdInfo&> on_loaded;
  AdEvent<const AdError&> on_load_failed;
  AdEvent<const AdInfo&> on_displayed;
  AdEvent<const AdInfo&, const AdError&> on_display_failed;
  AdEvent<const AdInfo&> on_clicked;
  AdEvent<const AdInfo&> on_closed;
  AdEvent<const AdInfo&> on_info_changed;

 private:
  friend class AdsService;
  InterstitialAd(AdsService* service, int serial, std::string unit)
      : service_(service), serial_(serial), unit_(std::move(unit)) {}

  AdsService* service_;  // cleared when the service goes first
  int serial_;
  std::string unit_;
  State state_ = State::Idle;
};

}  // namespace nw
