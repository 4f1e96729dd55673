// The consent dialog of the menu scene. The menu is where every game starts
// and ends, so it first undoes whatever a level left behind (frozen time, a
// paused or quiet listener); then, until the player has answered once, the
// consent panel covers the main buttons. The answer becomes the service's
// consent flag, its privacy metadata and two preference values, and only
// then is the advertising service started.
#pragma once

#include <string>

#include "ads/ReklamManager.h"
#include "game/BetweenScenesValues.h"
#include "platform/core/core.h"

class CheckingGDPR : public nw::Behaviour {
  NW_TYPE(CheckingGDPR, nw::Behaviour)

  nw::Ref<ReklamManager> adManager;
  nw::Ref<nw::GameObject> GDPRmenu;     // the consent panel, with Accept and Reject
  nw::Ref<nw::GameObject> menuButtons;  // the main button panel
  static inline const std::string GDPR_MENU_SHOWN_KEY = prefkeys::kConsentAnswered;
  static inline const std::string GDPR_CONSENT_VALUE_KEY = prefkeys::kConsentValue;

  void describe(nw::Describe& d) override;
  void awake() override;
  void start() override;

  virtual void AcceptGdprButton();
  virtual void RejectGdprButton();
  // Reopens the panel, without a click.
  virtual void GDPR_Menu();

 private:
  void HandleConsentDecision(bool isAccepted);
};
