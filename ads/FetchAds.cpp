/*
 * Runs one interstitial through its life: created and wired to handlers in start(), loaded, shown
 * on request, and left for the menu. Load results drive the retry delay, while the closed and
 * display-failed events both end in ToMainMenu(). ShowAd() goes there itself when no advert is
 * ready, so each of its outcomes leads to the menu.
 */
#include "ads/FetchAds.h"

#include <algorithm>

#include "platform/app/app_services.h"
#include "platform/audio/components.h"

NW_REGISTER_SCRIPT(FetchAds)

void FetchAds::describe(nw::Describe& d) {
  d.field("interstitialAdUnitId", interstitialAdUnitId).field("blackScreen", blackScreen);
  d.op("LoadAd", &FetchAds::LoadAd);
  d.op("ShowAd", &FetchAds::ShowAd);
  d.op("ToMainMenu", &FetchAds::ToMainMenu);
}

void FetchAds::awake() {
  // An id set in the scene wins over the setting.
  if (interstitialAdUnitId.empty())
    interstitialAdUnitId = nw::app(world()).settings().get_string("ads.interstitial_unit_id");
}

void FetchAds::start() {
  time().set_scale(1);
  nw::sound::set_listener_volume(world(), 1);
  // Must come before LoadAd(), which does nothing while there is no interstitial, and the handlers
  // must be in place should the load report its result inside the call.
  InitializeAdEvents();
  LoadAd();
}

void FetchAds::InitializeAdEvents() {
  interstitialAd = nw::ads(world()).create_interstitial(interstitialAdUnitId);
  nw::InterstitialAd& ad = *interstitialAd;
  // Tied to this script: the handlers go with the level.
  ad.on_loaded.subscribe(*this, [this](const nw::AdInfo& i) { InterstitialOnAdLoadedEvent(i); });
  ad.on_load_failed.subscribe(*this, [this](const nw::AdError& e) { InterstitialOnAdLoadFailedEvent(e); });
  ad.on_displayed.subscribe(*this, [this](const nw::AdInfo& i) { InterstitialOnAdDisplayedEvent(i); });
  ad.on_display_failed.subscribe(
      *this, [this](const nw::AdInfo& i, const nw::AdError& e) { InterstitialOnAdDisplayFailedEvent(i, e); });
  ad.on_clicked.subscribe(*this, [this](const nw::AdInfo& i) { InterstitialOnAdClickedEvent(i); });
  ad.on_closed.subscribe(*this, [this](const nw::AdInfo& i) { InterstitialOnAdClosedEvent(i); });
  ad.on_info_changed.subscribe(*this, [this](const nw::AdInfo& i) { InterstitialOnAdInfoChangedEvent(i); });
}

void FetchAds::LoadAd() {
  if (interstitialAd) interstitialAd->load();
}

void FetchAds::ShowAd() {
  // The pointer is null until start() has run; a call before that goes straight to the menu.
  if (interstitialAd && interstitialAd->is_ready()) {
    interstitialAd->show();
    blackScreen->set_active(true);
    return;  // the menu follows when the advert closes or fails to show
  }
  ToMainMenu();
}

void FetchAds::ToMainMenu() { world().load_scene("Menu"); }

void FetchAds::InterstitialOnAdLoadFailedEvent(const nw::AdError&) {
  // The wait is taken before the doubling, so failures in a row wait 1, 2, 4, 8, 16, 32 and then
  // 60 s each time, as 64 is cut to the limit.
  float wait = retryDelay_;
  retryDelay_ = std::min(retryDelay_ * 2, kLongestRetryDelay);
  // Real time: the network's pace does not stop while the options panel freezes the game.
  start_routine(loadAgainAfter(wait), "loadAgainAfter");
}

nw::Routine FetchAds::loadAgainAfter(float seconds) {
  co_await nw::wait_real_seconds(seconds);
  LoadAd();
}

void FetchAds::InterstitialOnAdLoadedEvent(const nw::AdInfo&) { retryDelay_ = kFirstRetryDelay; }

void FetchAds::InterstitialOnAdDisplayedEvent(const nw::AdInfo&) {}

// This is the other end of the early return in ShowAd(): without it a failed show would leave the
// player behind the black screen.
void FetchAds::InterstitialOnAdDisplayFailedEvent(const nw::AdInfo&, const nw::AdError&) {
  blackScreen->set_active(false);
  ToMainMenu();
}

void FetchAds::InterstitialOnAdClickedEvent(const nw::AdInfo&) {}

void FetchAds::InterstitialOnAdClosedEvent(const nw::AdInfo&) {
  blackScreen->set_active(false);
  ToMainMenu();
}

void FetchAds::InterstitialOnAdInfoChangedEvent(const nw::AdInfo&) {}
