/*
 * Imitates an advertising network on a clock that moves only when update() is called. init() and
 * load() note a due time on that clock, and show() queues one advert; update() then settles the
 * start first, the due loads second and the single card last. A bad key or a refused show is
 * reported at once from inside the call, while the other answers come out of update(). The advert
 * and the test suite share one card, so whichever is up blocks the other.
 */
#include "platform/ads/substitute_backend.h"

#include <algorithm>

#include "platform/core/settings.h"

namespace nw {

const char* substitute_mode_name(SubstituteMode m) {
  switch (m) {
    case SubstituteMode::Ready: return "ready";
    case SubstituteMode::NeverReady: return "never_ready";
    case SubstituteMode::LoadFails: return "load_fails";
    case SubstituteMode::DisplayFails: return "display_fails";
  }
  return "?";
}

// Matches against substitute_mode_name, so the spellings live in one place. A new mode has to join
// this list as well, or its name will not parse.
std::optional<SubstituteMode> parse_substitute_mode(std::string_view text) {
  for (SubstituteMode m : {SubstituteMode::Ready, SubstituteMode::NeverReady, SubstituteMode::LoadFails,
                           SubstituteMode::DisplayFails})
    if (text == substitute_mode_name(m)) return m;
  return std::nullopt;
}

SubstituteConfig SubstituteConfig::from_settings(const Settings& s) {
  SubstituteConfig c;
  // The settings file has already refused anything outside the four names.
  c.mode = parse_substitute_mode(s.get_string("ads.substitute_mode")).value_or(SubstituteMode::Ready);
  c.ready_delay = s.get_number("ads.substitute_ready_delay");
  c.show_seconds = s.get_number("ads.substitute_show_seconds");
  return c;
}

SubstituteBackend::SubstituteBackend(SubstituteConfig config) : config_(config) {}

void SubstituteBackend::set_metadata(const std::string& key, const std::string& value) {
  // A repeated key takes the new value but keeps its first position, so the test suite lists each
  // key once.
  for (auto& kv : metadata_)
    if (kv.first == key) {
      kv.second = value;
      return;
    }
  metadata_.emplace_back(key, value);
}

void SubstituteBackend::init(const std::string& app_key) {
  // Refused before anything changes: a start already pending or done keeps its earlier key.
  if (!is_lower_hex(app_key, 8)) {
    reports_->report_init(false, {AdErrorCode::BadAppKey, "application key \"" + app_key +
                                                              "\" is not 8 lowercase hexadecimal characters"});
    return;
  }
  app_key_ = app_key;
  // Asked again once started, it answers again, so a new listener learns it too;
  // asked again while starting, the one answer serves both.
  if (initialised_) {
    reports_->report_init(true);
  } else if (!init_pending_) {
    init_pending_ = true;
    // With now_ at 2.0 and a delay of 1.0, the first update at 3.0 or later answers.
    init_due_ = now_ + config_.ready_delay;
  }
}

void SubstituteBackend::launch_test_suite() {
  if (card_.visible) return;
  card_ = {};
  card_.visible = true;
  card_.kind = AdCardKind::TestSuite;
  card_.title = "Advertising test suite";
  // Composed once on opening, so consent or metadata set while the screen is up does not show
  // until it is opened again.
  card_.text = test_suite_text();
  card_.hint = "Tap to close";
}

std::string SubstituteBackend::test_suite_text() const {
  std::string t = "Nightwood's own substitute network, mode " + std::string(substitute_mode_name(config_.mode)) + "\n";
  t += initialised_ ? "Started with application key " + app_key_ + "\n" : "Not started\n";
  t += "Consent: " + std::string(!consent_ ? "not set" : *consent_ ? "given" : "refused") + "\n";
  t += "Metadata:";
  if (metadata_.empty()) t += " none";
  for (auto& [k, v] : metadata_) t += "\n  " + k + " = " + v;
  return t;
}

void SubstituteBackend::load(int ad, const std::string&) {
  // A network that never fills simply never answers.
  if (config_.mode == SubstituteMode::NeverReady && initialised_) return;
  // In never_ready mode a load made before the start is still queued. It fails if the service has
  // not started when it falls due; otherwise update() drops it without an answer.
  loads_.push_back({ad, now_ + config_.ready_delay});
}

void SubstituteBackend::show(int ad, const std::string&) {
  // A queued show counts as busy too, because pending_show_ has room for one advert.
  if (card_.visible || pending_show_) {
    reports_->report_ad(ad, AdEventKind::DisplayFailed,
                        {AdErrorCode::ScreenBusy, "another advert or the test suite is on the screen"});
    return;
  }
  if (config_.mode == SubstituteMode::DisplayFails) {
    reports_->report_ad(ad, AdEventKind::DisplayFailed,
                        {AdErrorCode::DisplayFailed, "the substitute is set to fail every display"});
    return;
  }
  pending_show_ = ad;
}

void SubstituteBackend::close_card() {
  // Copied before the reset so the report goes out with the card already down. For the test suite
  // it is 0 and nothing is reported.
  int ad = showing_;
  card_ = {};
  showing_ = 0;
  if (ad) reports_->report_ad(ad, AdEventKind::Closed);
}

void SubstituteBackend::update(double real_now) {
  now_ = real_now;
  // Settled ahead of the loads, so a load due in the same update as the start finds the service
  // running.
  if (init_pending_ && init_due_ <= now_) {
    init_pending_ = false;
    initialised_ = true;
    reports_->report_init(true);
  }

  std::vector<PendingLoad> due;
  // Loads still waiting move to the front and due ones to the back, both in the order asked. The
  // due ones leave loads_ before any report, so a load() made in response cannot upset the loop.
  auto split = std::stable_partition(loads_.begin(), loads_.end(), [&](const PendingLoad& l) { return l.due > now_; });
  due.assign(split, loads_.end());
  loads_.erase(split, loads_.end());
  for (const PendingLoad& l : due) {
    if (!initialised_)
      reports_->report_ad(l.ad, AdEventKind::LoadFailed,
                          {AdErrorCode::NotInitialised, "the advertising service has not been started"});
    else if (config_.mode == SubstituteMode::LoadFails)
      reports_->report_ad(l.ad, AdEventKind::LoadFailed,
                          {AdErrorCode::LoadFailed, "the substitute is set to fail every load"});
    else if (config_.mode != SubstituteMode::NeverReady)
      reports_->report_ad(l.ad, AdEventKind::Loaded);
  }

  // If the test suite opened after show() was called, the advert stays queued until an update
  // finds the screen free.
  if (pending_show_ && !card_.visible) {
    showing_ = pending_show_;
    pending_show_ = 0;
    shown_at_ = now_;
    tapped_ = false;
    card_ = {};
    card_.visible = true;
    card_.kind = AdCardKind::Advert;
    card_.title = "More games from Nightwood";
    card_.text = "More nights in the forest are waiting.\nFind them in the store.";
    card_.hint = "Tap to close";
    card_.seconds_left = static_cast<float>(config_.show_seconds);
    reports_->report_ad(showing_, AdEventKind::Displayed);
  } else if (card_.visible && card_.kind == AdCardKind::Advert) {
    // Shown at 10.0 for 4 seconds, the card has 0.5 left at 13.5.
    double left = config_.show_seconds - (now_ - shown_at_);
    card_.seconds_left = static_cast<float>(std::max(0.0, left));
    if (tapped_ || left <= 1e-6) close_card();  // frame times do not add up exactly
  } else if (card_.visible && card_.kind == AdCardKind::TestSuite && tapped_) {
    close_card();
  }
  // A tap counts for one update only; one made with nothing on the screen is forgotten here.
  tapped_ = false;
}

std::unique_ptr<AdBackend> make_ad_backend(const Settings& settings) {
  return std::make_unique<SubstituteBackend>(SubstituteConfig::from_settings(settings));
}

}  // namespace nw
