#include "ui/AreYouSureYes.h"

#include "ads/FetchAds.h"
#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(AreYouSureYes)

void AreYouSureYes::describe(nw::Describe& d) {
  d.field("savedValue", savedValue).field("gameController", gameController).field("AreYouSureMenu", AreYouSureMenu);
  d.field("buttonClicked", buttonClicked);
  d.op("goBackToMenu", &AreYouSureYes::goBackToMenu);
}

void AreYouSureYes::goBackToMenu() {
  menus::call(*savedValue, "saveSensitivityData", "SaveData");
  // The menu follows from here, at once or when the advert closes.
  gameController->get_component<FetchAds>()->ShowAd();
  AreYouSureMenu->set_active(false);
  // The level runs for the frames until the menu replaces it; while an advert
  // is up the advertising service holds the game itself.
  time().set_scale(1);
}
