/*
 * Answers a confirmation with no: the bindable clickNo operation shows OptionMenu, then hides
 * AreYouSureText.
 */
#include "ui/AreYouSureNo.h"

NW_REGISTER_SCRIPT(AreYouSureNo)

void AreYouSureNo::describe(nw::Describe& d) {
  d.field("AreYouSureText", AreYouSureText).field("OptionMenu", OptionMenu);
  d.op("clickNo", &AreYouSureNo::clickNo);
}

void AreYouSureNo::clickNo() {
  OptionMenu->set_active(true);
  AreYouSureText->set_active(false);
}
