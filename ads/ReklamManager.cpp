#include "ads/ReklamManager.h"

#include "ads/consent_metadata.h"
#include "platform/ads/ads_service.h"
#include "platform/app/app_services.h"

NW_REGISTER_SCRIPT(ReklamManager)

void ReklamManager::describe(nw::Describe& d) {
  d.field("appKey", appKey).field("isLiveBuild", isLiveBuild).field("isSdkInitialized", isSdkInitialized);
  d.field("testSuiteRequested", testSuiteRequested).field("testSuiteButton", testSuiteButton);
  d.op("InitializeReklam", &ReklamManager::InitializeReklam);
  d.op("LaunchTestSuite", &ReklamManager::LaunchTestSuite);
}

void ReklamManager::awake() {
  const nw::Settings& settings = nw::app(world()).settings();
  if (appKey.empty()) appKey = settings.get_string("ads.app_key");
  // A release build is marked in the settings, so no scene has to be edited for it.
  if (settings.get_bool("ads.live_build")) isLiveBuild = true;
  if (ReklamManager* first = find_other_leader()) {
    leader_ = first;
    return;
  }
  take_lead();
}

void ReklamManager::take_lead() {
  leading_ = true;
  world().keep_across_loads(game_object());
  nw::ads(world()).on_init_success.subscribe(
      *this, [this](const nw::AdConfig& config) { SdkInitializationCompletedEvent(config); });
}

ReklamManager* ReklamManager::find_other_leader() const {
  for (nw::GameObject* o : world().objects())
    for (ReklamManager* m : o->get_components<ReklamManager>())
      if (m != this && m->leading_ && !m->destroyed()) return m;
  return nullptr;
}

ReklamManager& ReklamManager::leader() {
  if (leading_) return *this;
  if (leader_) return *leader_;
  if (ReklamManager* other = find_other_leader()) {
    leader_ = other;
    return *other;
  }
  take_lead();
  return *this;
}

void ReklamManager::start() {
  ReklamManager& lead = leader();
  // The leader's own button went with the menu it came from; this menu's button is the one on screen.
  if (&lead != this) lead.testSuiteButton = testSuiteButton;
  lead.start_up();
}

void ReklamManager::start_up() {
  LoadSavedConsent();
  // Not before the player has answered: the consent decision starts the
  // service itself, with the answer already given.
  if (world().prefs().get_int(GDPR_MENU_SHOWN_KEY) != 0) InitializeReklam();
  // Shown again at once when the service was ready before this menu came.
  if (testSuiteButton) testSuiteButton->set_active(isSdkInitialized && !isLiveBuild);
}

void ReklamManager::LoadSavedConsent() {
  nw::Prefs& prefs = world().prefs();
  if (prefs.get_int(GDPR_MENU_SHOWN_KEY) == 1) _savedConsentChoice = prefs.get_int(GDPR_CONSENT_VALUE_KEY) == 1;
  else _savedConsentChoice.reset();
}

void ReklamManager::InitializeReklam() {
  ReklamManager& lead = leader();
  if (&lead != this) return lead.InitializeReklam();
  if (isSdkInitialized) return;
  nw::AdsService& service = nw::ads(world());
  if (!isLiveBuild) service.set_metadata("is_test_suite", "enable");
  service.set_pause_game(true);
  service.init(appKey);
}

void ReklamManager::SdkInitializationCompletedEvent(const nw::AdConfig&) {
  isSdkInitialized = true;
  FinalizeConsentSettings();
  if (!isLiveBuild && testSuiteButton) testSuiteButton->set_active(true);
  if (testSuiteRequested) {
    start_routine(SafeLaunchTestSuite(), "SafeLaunchTestSuite");
    testSuiteRequested = false;
  }
}

void ReklamManager::FinalizeConsentSettings() {
  if (!_savedConsentChoice) return;
  nw::AdsService& service = nw::ads(world());
  service.set_consent(*_savedConsentChoice);
  // A stored consent needs no metadata; a stored refusal is repeated in full.
  if (!*_savedConsentChoice) consent::write_refusal_metadata(service);
}

void ReklamManager::LaunchTestSuite() {
  ReklamManager& lead = leader();
  if (&lead != this) return lead.LaunchTestSuite();
  if (isLiveBuild) return;
  if (isSdkInitialized) start_routine(SafeLaunchTestSuite(), "SafeLaunchTestSuite");
  else testSuiteRequested = true;  // opened once the service reports that it is ready
}

nw::Routine ReklamManager::SafeLaunchTestSuite() {
  co_await nw::end_of_frame();
  co_await nw::wait_seconds(0.1);
  nw::ads(world()).launch_test_suite();
}
