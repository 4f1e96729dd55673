// The seam between the advertising service the game talks to and whatever
// serves the adverts: the local substitute here, an SDK later. The service
// records every call, keeps the adverts' states, queues what the backend
// reports and raises it to the game at its point in the frame; the backend
// only decides what happens.
#pragma once

#include <string>

#include "platform/ads/ad_types.h"

namespace nw {

// What a backend reports. Reports made from inside a call reach the game on
// the next frame; reports made from update() reach it in the frame under way.
// Backends report on the main thread (an SDK's own threads hand over in update()).
class AdReports {
 public:
  virtual void report_init(bool ok, const AdError& error = {}) = 0;
  virtual void report_ad(int ad, AdEventKind kind, const AdError& error = {}) = 0;

 protected:
  ~AdReports() = default;
};

class AdBackend {
 public:
  virtual ~AdBackend() = default;
  virtual void attach(AdReports& reports) { reports_ = &reports; }
  virtual const char* network() const = 0;

  virtual void set_consent(bool consent) {}
  virtual void set_metadata(const std::string& key, const std::string& value) {}
  virtual void set_pause_game(bool pause) {}
  virtual void init(const std::string& app_key) = 0;
  virtual void launch_test_suite() = 0;
  virtual void load(int ad, const std::string& ad_unit_id) = 0;
  // Only called for a loaded advert.
  virtual void show(int ad, const std::string& placement) = 0;

  // Once a frame, early in the frame; `real_now` is seconds of real time.
  virtual void update(double real_now) = 0;
  // What covers the screen, if the backend draws it itself.
  virtual const AdCard& card() const { return no_card_; }
  // A finger landed on the card and lifted again.
  virtual void screen_tapped() {}

 protected:
  AdReports* reports_ = nullptr;

 private:
  AdCard no_card_;
};

}  // namespace nw
