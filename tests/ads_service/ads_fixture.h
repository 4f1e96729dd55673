// A world with the advertising service on the substitute, and a listener that
// writes down every event with the frame it arrived in.
#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ads_service.h"
#include "platform/ads/substitute_backend.h"
#include "platform/core/world.h"

namespace nw::test {

// One event as it was heard; detail holds the error message for failures and is empty otherwise.
struct Heard {
  std::string event;
  uint64_t frame;
  std::string detail;
};

// Tests choose a backend with use, then call start_service, then step time with run.
class AdsFixture : public testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  World w;
  // Refers to the service of w, so w must stay declared above it to be constructed first.
  AdsService& service = ads(w);
  std::vector<Heard> heard;

  void use(SubstituteMode mode, double ready_delay = 0.1, double show_seconds = 0.5) {
    service.set_backend(std::make_unique<SubstituteBackend>(SubstituteConfig{mode, ready_delay, show_seconds}));
  }
  uint64_t frame() const { return const_cast<World&>(w).time().frame_count(); }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 0.1 seconds is 5 frames.
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5); i < n; ++i) w.frame(kDt);
  }
  void hear(const std::string& event, const std::string& detail = {}) { heard.push_back({event, frame(), detail}); }

  // Call before start_service, which runs frames until the service has answered.
  void listen_init() {
    service.on_init_success.subscribe([this](const AdConfig&) { hear("init_success"); });
    service.on_init_failed.subscribe([this](const AdError& e) { hear("init_failed", e.message); });
  }
  // The handlers capture this fixture, so the advert must not raise events after the fixture is
  // gone.
  void listen(InterstitialAd& ad) {
    ad.on_loaded.subscribe([this](const AdInfo&) { hear("loaded"); });
    ad.on_load_failed.subscribe([this](const AdError& e) { hear("load_failed", e.message); });
    ad.on_displayed.subscribe([this](const AdInfo&) { hear("displayed"); });
    ad.on_display_failed.subscribe([this](const AdInfo&, const AdError& e) { hear("display_failed", e.message); });
    ad.on_clicked.subscribe([this](const AdInfo&) { hear("clicked"); });
    ad.on_closed.subscribe([this](const AdInfo&) { hear("closed"); });
    ad.on_info_changed.subscribe([this](const AdInfo&) { hear("info_changed"); });
  }
  // Starts the service and waits for its answer.
  void start_service() {
    service.set_pause_game(true);
    service.init("5f3c9a1e");
    // Gives up after 500 frames, ten seconds of game time.
    for (int i = 0; i < 500 && !service.initialized(); ++i) w.frame(kDt);
    // A failed ASSERT leaves only this helper; the calling test is marked failed but carries on.
    ASSERT_TRUE(service.initialized());
  }
  std::vector<std::string> heard_names() const {
    std::vector<std::string> out;
    for (auto& h : heard) out.push_back(h.event);
    return out;
  }
  // Read from the service's own log, so it shows events even when no listener was subscribed,
  // unlike heard_names.
  std::vector<std::string> recorded_events() const {
    std::vector<std::string> out;
    for (auto& e : service.events()) out.push_back(ad_event_name(e.kind));
    return out;
  }
  std::vector<std::string> recorded_ops() const {
    std::vector<std::string> out;
    for (auto& c : service.calls()) out.push_back(c.op);
    return out;
  }
};

}  // namespace nw::test
