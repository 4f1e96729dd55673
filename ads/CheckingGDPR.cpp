/*
 * Turns the player's answer to the consent question into state that outlives the scene. Both
 * buttons swap the panels and meet in HandleConsentDecision(), which tells the service, stores the
 * answer and then calls on adManager. start() reads the stored flag to choose which of the two
 * panels is up.
 */
#include "ads/CheckingGDPR.h"

#include "ads/consent_metadata.h"
#include "platform/ads/ads_service.h"
#include "platform/audio/components.h"

NW_REGISTER_SCRIPT(CheckingGDPR)

void CheckingGDPR::describe(nw::Describe& d) {
  d.field("adManager", adManager).field("GDPRmenu", GDPRmenu).field("menuButtons", menuButtons);
  d.op("AcceptGdprButton", &CheckingGDPR::AcceptGdprButton);
  d.op("RejectGdprButton", &CheckingGDPR::RejectGdprButton);
  d.op("GDPR_Menu", &CheckingGDPR::GDPR_Menu);
}

void CheckingGDPR::awake() {
  // A level left from the options or quit-game panel may have frozen time and
  // paused or silenced the listener.
  time().set_scale(1);
  nw::sound::set_listener_volume(world(), 1);
  nw::sound::set_listener_paused(world(), false);
}

void CheckingGDPR::start() {
  if (world().prefs().get_int(GDPR_MENU_SHOWN_KEY) != 0) {
    GDPRmenu->set_active(false);
    menuButtons->set_active(true);
  } else {
    // The player must answer before he can use the menu.
    GDPRmenu->set_active(true);
    menuButtons->set_active(false);
  }
  nw::sound::set_listener_volume(world(), 1);
  nw::sound::set_listener_paused(world(), false);
}

void CheckingGDPR::AcceptGdprButton() {
  GDPRmenu->set_active(false);
  menuButtons->set_active(true);
  HandleConsentDecision(true);
}

void CheckingGDPR::RejectGdprButton() {
  GDPRmenu->set_active(false);
  menuButtons->set_active(true);
  HandleConsentDecision(false);
}

// Leaves the stored answer as it is; that changes when Accept or Reject is pressed.
void CheckingGDPR::GDPR_Menu() {
  GDPRmenu->set_active(true);
  menuButtons->set_active(false);
}

void CheckingGDPR::HandleConsentDecision(bool isAccepted) {
  nw::AdsService& service = nw::ads(world());
  // Consent and metadata go in before InitializeReklam(), so the service starts with the answer
  // already known. When the player changes his answer later, InitializeReklam() returns at once on
  // a running service, and these calls alone carry the new answer to it.
  service.set_consent(isAccepted);
  if (isAccepted) consent::write_accept_metadata(service);
  else consent::write_refusal_metadata(service);
  world().prefs().set_int(GDPR_MENU_SHOWN_KEY, 1);
  world().prefs().set_int(GDPR_CONSENT_VALUE_KEY, isAccepted ? 1 : 0);
  adManager->InitializeReklam();
}
