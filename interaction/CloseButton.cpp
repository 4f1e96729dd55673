#include "interaction/CloseButton.h"

#include "interaction/openLockBox.h"

NW_REGISTER_SCRIPT(CloseButton)

void CloseButton::describe(nw::Describe& d) {
  d.field("lockerPanel", lockerPanel).field("joystick", joystick).field("mapButton", mapButton).field("optionButton", optionButton);
  d.op("closeKodPlatta", &CloseButton::closeKodPlatta);
}

void CloseButton::closeKodPlatta() {
  lockerPanel->set_active(false);
  joystick->set_active(true);
  mapButton->set_active(true);
  optionButton->set_active(true);
  // The proximity opening hides more than these three; without the rest the
  // player could be left unable to walk.
  openLockBox::restoreControlsHiddenFor(world(), lockerPanel.get());
  time().set_scale(1);
}
