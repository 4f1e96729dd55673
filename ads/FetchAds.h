// The level's way out through a full-screen advert. At level start it asks
// the advertising service for an interstitial; ShowAd shows it when one is
// ready and goes to the menu when it closes, or goes to the menu at once, so
// an advert never blocks the way back.
//
// A failed load is asked for again after a pause that doubles from 1 s up to
// 60 s, and starts at 1 s again after a load that worked: asking again at once
// would hammer a real network and, against a service that fails inside the
// load call, never return.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/ads_service.h"
#include "platform/core/core.h"

class FetchAds : public nw::Behaviour {
  NW_TYPE(FetchAds, nw::Behaviour)

  std::shared_ptr<nw::InterstitialAd> interstitialAd;  // made at level start, one per level
  std::string interstitialAdUnitId;                    // empty in the scene: the setting ads.interstitial_unit_id
  nw::Ref<nw::GameObject> blackScreen;                 // behind the advert while it is up

  static constexpr float kFirstRetryDelay = 1.0f;
  static constexpr float kLongestRetryDelay = 60.0f;

  void describe(nw::Describe& d) override;
  void awake() override;

  virtual void LoadAd();
  virtual void ShowAd();
  virtual void ToMainMenu();

  // Seconds of real time before the next load is asked for, should this one fail.
  float retry_delay() const { return retryDelay_; }

 private:
  void start() override;  // the level start
  void InitializeAdEvents();
  void InterstitialOnAdLoadFailedEvent(const nw::AdError& error);
  void InterstitialOnAdDisplayedEvent(const nw::AdInfo& adInfo);
  void InterstitialOnAdDisplayFailedEvent(const nw::AdInfo& adInfo, const nw::AdError& error);
  void InterstitialOnAdClosedEvent(const nw::AdInfo& adInfo);
  void InterstitialOnAdLoadedEvent(const nw::AdInfo& adInfo);
  void InterstitialOnAdClickedEvent(const nw::AdInfo& adInfo);
  void InterstitialOnAdInfoChangedEvent(const nw::AdInfo& adInfo);
  nw::Routine loadAgainAfter(float seconds);

  float retryDelay_ = kFirstRetryDelay;
};
