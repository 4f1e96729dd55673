/*
 * Registers the script and describes its fields by name, so that a scene naming CheckNumber finds
 * the script and a place for each stored value; no method here reads them.
 */
#include "interaction/CheckNumber.h"

NW_REGISTER_SCRIPT(CheckNumber)

void CheckNumber::describe(nw::Describe& d) {
  d.field("siffra5", siffra5).field("siffra3", siffra3).field("siffra7", siffra7).field("siffra9", siffra9);
  d.field("boxUnlocked", boxUnlocked);
  d.field("box", box).field("codePanel", codePanel).field("joystickMovement", joystickMovement);
  d.field("joystickRing", joystickRing).field("joystick", joystick).field("mapButton", mapButton);
  d.field("optionButton", optionButton).field("keyHolder", keyHolder).field("soundHolder", soundHolder);
  d.field("lockBoxTrigger", lockBoxTrigger).field("nosHead", nosHead).field("nosHeadTrigger", nosHeadTrigger);
}
