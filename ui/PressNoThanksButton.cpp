/*
 * For each touch while unlocked, sets playerIsDead on the player's PlayerHealth, then hides the
 * panel.
 */
#include "ui/PressNoThanksButton.h"

#include "platform/input/input.h"
#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(PressNoThanksButton)

void PressNoThanksButton::describe(nw::Describe& d) {
  d.field("player", player).field("oneMoreChanceMenu", oneMoreChanceMenu).field("lockButton", lockButton);
}

void PressNoThanksButton::update() {
  int touches = nw::input(world()).touch_count();
  for (int i = 0; i < touches; ++i) {
    if (lockButton) continue;
    // A missing script or field throws here, so the panel is not hidden unless the flag was
    // written.
    menus::write_bool(menus::script_on(*player, "PlayerHealth"), "playerIsDead", true);
    oneMoreChanceMenu->set_active(false);
  }
}
