// The advertising start-up. One instance leads for the whole run: it survives
// scene loads, restores the stored consent answer, starts the advertising
// service once the player has answered the consent question, applies the
// stored answer when the service reports that it is ready, and offers the
// service's test suite in test builds.
//
// The menu scene carries a ReklamManager, so every return to the menu brings
// another one. That one stands down: it hands the new menu's test-suite button
// to the leader and passes every call on to it, so the service is started once
// and its ready handler runs once, however often the menu is loaded.
#pragma once

#include <optional>
#include <string>

#include "game/BetweenScenesValues.h"
#include "platform/ads/ad_types.h"
#include "platform/core/core.h"

class ReklamManager : public nw::Behaviour {
  NW_TYPE(ReklamManager, nw::Behaviour)

  std::string appKey;        // empty in the scene: the setting ads.app_key
  bool isLiveBuild = false;  // also true when the setting ads.live_build says so
  static inline const std::string GDPR_MENU_SHOWN_KEY = prefkeys::kConsentAnswered;
  static inline const std::string GDPR_CONSENT_VALUE_KEY = prefkeys::kConsentValue;
  bool isSdkInitialized = false;
  bool testSuiteRequested = false;
  std::optional<bool> _savedConsentChoice;
  nw::Ref<nw::GameObject> testSuiteButton;

  void describe(nw::Describe& d) override;
  void awake() override;
  void start() override;

  virtual void InitializeReklam();
  virtual void LaunchTestSuite();

  // True for the instance that runs the start-up for the whole run.
  bool leads() const { return leading_; }

 private:
  void LoadSavedConsent();
  void SdkInitializationCompletedEvent(const nw::AdConfig& config);
  void FinalizeConsentSettings();
  nw::Routine SafeLaunchTestSuite();

  // What start-up does, run by the leader for every menu start.
  void start_up();
  // The leading instance: this one, the one found at loading, or, when that
  // one is gone, this one taking its place.
  ReklamManager& leader();
  ReklamManager* find_other_leader() const;
  void take_lead();

  bool leading_ = false;
  nw::Ref<ReklamManager> leader_;
};
