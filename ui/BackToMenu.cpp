/*
 * Swaps two panels, showing the confirmation before hiding the options, and touches neither the
 * time scale nor savedValue.
 */
#include "ui/BackToMenu.h"

NW_REGISTER_SCRIPT(BackToMenu)

void BackToMenu::describe(nw::Describe& d) {
  d.field("savedValue", savedValue).field("AreYouSureText", AreYouSureText).field("OptionMenu", OptionMenu);
  d.field("buttonClicked", buttonClicked);
  d.op("backToMenu", &BackToMenu::backToMenu);
}

void BackToMenu::backToMenu() {
  AreYouSureText->set_active(true);
  OptionMenu->set_active(false);
}
