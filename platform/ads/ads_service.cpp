/*
 * Puts the game's advert calls on record, passes them to the backend and turns its reports into
 * events. Reports wait in queue_ until begin_frame, which lets the backend run, drops held input
 * if the screen has just been covered, and then delivers what is due. Delivery settles the
 * advert's state and the pause first and raises the handlers last. An advert goes from Idle
 * through Loading and Ready to Showing and back to Idle, so each showing needs its own load. The
 * take_finger functions tell whether a touch belongs to the card.
 */
#include "platform/ads/ads_service.h"

#include <algorithm>

#include "platform/ads/substitute_backend.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace nw {

const char* ad_event_name(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::InitSuccess: return "init_success";
    case AdEventKind::InitFailed: return "init_failed";
    case AdEventKind::Loaded: return "loaded";
    case AdEventKind::LoadFailed: return "load_failed";
    case AdEventKind::Displayed: return "displayed";
    case AdEventKind::DisplayFailed: return "display_failed";
    case AdEventKind::Clicked: return "clicked";
    case AdEventKind::Closed: return "closed";
    case AdEventKind::InfoChanged: return "info_changed";
  }
  // Reached only by a value outside the enumeration, since each kind returns above.
  return "?";
}

// ---------------------------------------------------------------- the advert

void InterstitialAd::load() {
  // The service clears service_ when it is destroyed, so an advert that outlives it ignores the
  // call.
  if (service_) service_->ad_load(*this);
}

bool InterstitialAd::is_ready() { return service_ && service_->ad_is_ready(*this); }

void InterstitialAd::show(const std::string& placement) {
  if (service_) service_->ad_show(*this, placement);
}

// ---------------------------------------------------------------- the service

AdsService::AdsService(World& world, std::unique_ptr<AdBackend> backend) : world_(world) {
  set_backend(backend ? std::move(backend) : std::make_unique<SubstituteBackend>());
}

AdsService::~AdsService() {
  for (auto& [serial, weak] : ads_)
    if (auto ad = weak.lock()) ad->service_ = nullptr;
}

void AdsService::set_backend(std::unique_ptr<AdBackend> backend) {
  // A pause held for the old backend's advert is released here, because that backend is about to
  // go and can no longer report the advert closed.
  if (paused_) pause(false);
  backend_ = std::move(backend);
  backend_->attach(*this);
}

uint64_t AdsService::frame() const { return world_.time().frame_count(); }

void AdsService::record(const char* op, int ad, std::vector<std::string> args) {
  calls_.push_back({frame(), op, ad, std::move(args)});
}

std::vector<AdCall> AdsService::calls_of(std::string_view op) const {
  std::vector<AdCall> out;
  for (const AdCall& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

void AdsService::set_consent(bool consent) {
  record("set_consent", 0, {consent ? "true" : "false"});
  consent_ = consent;
  backend_->set_consent(consent);
}

void AdsService::set_metadata(const std::string& key, const std::string& value) {
  record("set_metadata", 0, {key, value});
  metadata_.emplace_back(key, value);
  backend_->set_metadata(key, value);
}

void AdsService::set_pause_game(bool pause) {
  record("set_pause_game", 0, {pause ? "true" : "false"});
  pause_game_ = pause;
  backend_->set_pause_game(pause);
}

void AdsService::init(const std::string& app_key) {
  record("init", 0, {app_key});
  app_key_ = app_key;
  backend_->init(app_key);
}

void AdsService::launch_test_suite() {
  record("launch_test_suite", 0, {});
  // This turns true when the success report is delivered, not when init() is called, so a request
  // made right after init() is still refused.
  if (!initialized_) {
    world_.log().warning("ads: the test suite was asked for before the service had started; not opened");
    return;
  }
  backend_->launch_test_suite();
}

std::shared_ptr<InterstitialAd> AdsService::create_interstitial(const std::string& ad_unit_id) {
  // Entries whose adverts have been released are swept out here; their serials are not used again.
  for (auto it = ads_.begin(); it != ads_.end();) it = it->second.expired() ? ads_.erase(it) : std::next(it);
  int serial = next_ad_++;
  record("create_interstitial", serial, {ad_unit_id});
  std::shared_ptr<InterstitialAd> ad(new InterstitialAd(this, serial, ad_unit_id));
  // Only a weak reference is kept, so the caller decides how long the advert lives.
  ads_[serial] = ad;
  return ad;
}

void AdsService::ad_load(InterstitialAd& ad) {
  record("load", ad.serial_, {ad.unit_});
  // One answer per request: a second load while one is under way, loaded or
  // on the screen changes nothing.
  if (ad.state_ != InterstitialAd::State::Idle) return;
  // Set before the check for an empty id as well, because deliver_ad takes a failed load back to
  // Idle only from Loading.
  ad.state_ = InterstitialAd::State::Loading;
  if (ad.unit_.empty()) {
    // Queued like a backend's answer, so the caller hears of the failure in a later frame and not
    // inside load().
    report_ad(ad.serial_, AdEventKind::LoadFailed, {AdErrorCode::LoadFailed, "the advert has no advert-unit id"});
    return;
  }
  backend_->load(ad.serial_, ad.unit_);
}

bool AdsService::ad_is_ready(InterstitialAd& ad) {
  record("is_ready", ad.serial_, {});
  return ad.state_ == InterstitialAd::State::Ready;
}

void AdsService::ad_show(InterstitialAd& ad, const std::string& placement) {
  record("show", ad.serial_, placement.empty() ? std::vector<std::string>{} : std::vector<std::string>{placement});
  if (ad.state_ == InterstitialAd::State::Ready) {
    // The advert leaves Ready before the backend is called, so a second show is not passed on.
    ad.state_ = InterstitialAd::State::Showing;
    backend_->show(ad.serial_, placement);
  } else if (ad.state_ == InterstitialAd::State::Showing) {
    report_ad(ad.serial_, AdEventKind::DisplayFailed, {AdErrorCode::AlreadyShowing, "the advert is already on the screen"});
  } else {
    report_ad(ad.serial_, AdEventKind::DisplayFailed, {AdErrorCode::NotReady, "no advert is loaded"});
  }
}

void AdsService::report_init(bool ok, const AdError& error) {
  Pending p;
  // A report made while the backend updates in frame 10 is due in frame 10 and goes out later in
  // the same begin_frame; one made from a script's call in frame 10 is due in frame 11.
  p.not_before = in_update_ ? frame() : frame() + 1;
  p.init = true;
  p.ok = ok;
  p.kind = ok ? AdEventKind::InitSuccess : AdEventKind::InitFailed;
  p.error = error;
  queue_.push_back(std::move(p));
}

void AdsService::report_ad(int ad, AdEventKind kind, const AdError& error) {
  Pending p;
  p.not_before = in_update_ ? frame() : frame() + 1;
  p.ad = ad;
  p.kind = kind;
  p.error = error;
  queue_.push_back(std::move(p));
}

void AdsService::pause(bool on) {
  // A repeated pause must not get past here: it would save the scale of 0 set by the first one,
  // and letting go would then leave the game stopped.
  if (on == paused_) return;
  paused_ = on;
  if (on) {
    scale_before_pause_ = world_.time().scale();
    world_.time().set_scale(0);
  } else {
    world_.time().set_scale(scale_before_pause_);
  }
  if (pause_hook_) pause_hook_(on);
}

void AdsService::deliver(const Pending& p) {
  if (!p.init) return deliver_ad(p);
  events_.push_back({frame(), p.kind, 0, p.error.message});
  if (p.ok) {
    // Set before the handlers run, so one of them can open the test suite at once.
    initialized_ = true;
    on_init_success.raise(world_, "init_success", AdConfig{app_key_, backend_->network()});
  } else {
    world_.log().warning("ads: the advertising service did not start: " + p.error.message);
    on_init_failed.raise(world_, "init_failed", p.error);
  }
}

void AdsService::deliver_ad(const Pending& p) {
  auto it = ads_.find(p.ad);
  // The locked pointer keeps the advert alive through this delivery, even if a handler drops the
  // last other reference to it.
  std::shared_ptr<InterstitialAd> ad = it == ads_.end() ? nullptr : it->second.lock();
  using State = InterstitialAd::State;
  // The state moves before any handler is called, so a handler of the closed event can call load()
  // and find the advert Idle.
  if (ad) {
    switch (p.kind) {
      case AdEventKind::Loaded:
        if (ad->state_ == State::Loading) ad->state_ = State::Ready;
        break;
      case AdEventKind::LoadFailed:
        if (ad->state_ == State::Loading) ad->state_ = State::Idle;
        break;
      case AdEventKind::DisplayFailed:
      case AdEventKind::Closed:
        // A shown advert is used up; the next one needs a new load.
        ad->state_ = State::Idle;
        break;
      default: break;
    }
  }
  // The game is held and let go by what is on the screen, whether or not
  // anyone still listens to this advert.
  if (p.kind == AdEventKind::Displayed && pause_game_) pause(true);
  if (p.kind == AdEventKind::Closed || p.kind == AdEventKind::DisplayFailed) pause(false);

  // The event is recorded even when the advert has been released; only the handlers are skipped.
  events_.push_back({frame(), p.kind, p.ad, p.error.message});
  if (!ad) return;
  AdInfo info{ad->serial_, ad->unit_, backend_->network()};
  const char* name = ad_event_name(p.kind);
  switch (p.kind) {
    case AdEventKind::Loaded: ad->on_loaded.raise(world_, name, info); break;
    case AdEventKind::LoadFailed: ad->on_load_failed.raise(world_, name, p.error); break;
    case AdEventKind::Displayed: ad->on_displayed.raise(world_, name, info); break;
    case AdEventKind::DisplayFailed: ad->on_display_failed.raise(world_, name, info, p.error); break;
    case AdEventKind::Clicked: ad->on_clicked.raise(world_, name, info); break;
    case AdEventKind::Closed: ad->on_closed.raise(world_, name, info); break;
    case AdEventKind::InfoChanged: ad->on_info_changed.raise(world_, name, info); break;
    default: break;
  }
}

void AdsService::begin_frame(World& w) {
  in_update_ = true;
  backend_->update(w.time().unscaled_time());
  in_update_ = false;

  // Input is cancelled once, on the frame the cover appears, so a finger already down does not
  // stay held in the game underneath.
  bool covered = covers_screen();
  if (covered && !was_covered_)
    if (Input* in = w.system<Input>()) in->cancel_all();
  was_covered_ = covered;

  // Answers to calls made in this frame wait for the next one; so do answers
  // to calls the handlers below make.
  uint64_t f = frame();
  // The stable partition keeps reports in the order they were made and leaves those not yet due in
  // the queue.
  auto split = std::stable_partition(queue_.begin(), queue_.end(), [f](const Pending& p) { return p.not_before <= f; });
  // The due reports are moved out before delivery, since handlers may call load() or show() and
  // add to queue_ during the loop.
  std::vector<Pending> now(std::make_move_iterator(queue_.begin()), std::make_move_iterator(split));
  queue_.erase(queue_.begin(), split);
  for (const Pending& p : now) deliver(p);
}

bool AdsService::take_finger_down(int id) {
  if (!covers_screen()) return false;
  card_fingers_.insert(id);
  return true;
}

// A finger that went down on the card stays taken after the card has gone, so the game does not
// receive the tail of a touch it never saw begin.
bool AdsService::take_finger_move(int id) { return covers_screen() || card_fingers_.count(id) != 0; }

bool AdsService::take_finger_up(int id) {
  if (card_fingers_.erase(id)) {
    // A tap counts only if the finger also went down while the screen was covered; one that was
    // down earlier is taken without reaching the backend.
    if (covers_screen()) backend_->screen_tapped();
    return true;
  }
  return covers_screen();
}

bool AdsService::take_finger_cancel(int id) { return card_fingers_.erase(id) != 0 || covers_screen(); }

AdsService& ads(World& w) {
  // The first call for a world creates the service, and later calls return that same one.
  if (AdsService* s = w.system<AdsService>()) return *s;
  return w.add_system<AdsService>(w);
}

}  // namespace nw
