/*
 * Shoves the wooden box aside on a touch in any phase, with no item needed. The clip and sound
 * play, the icon and its volume go, and the hatch underneath is retagged.
 */
#include "interaction/PushWoodenBox.h"

#include "audio/soundEffects.h"
#include "platform/anim/animation.h"
#include "platform/input/input.h"

NW_REGISTER_SCRIPT(PushWoodenBox)

void PushWoodenBox::describe(nw::Describe& d) {
  d.field("woodenBox", woodenBox)
      .field("pushHand", pushHand)
      .field("boxTrigger", boxTrigger)
      .field("golvlucka", golvlucka)
      .field("soundHolder", soundHolder);
}

void PushWoodenBox::update() {
  int touches = nw::input(world()).touch_count();
  for (int i = 0; i < touches; ++i) {
    // The tap side's woodenBoxFlyttad stays as it is: this way keeps no records.
    woodenBox->get_component<nw::Animation>()->play("WoodenBox");
    soundHolder->get_component<soundEffects>()->moveBox();
    pushHand->set_active(false);
    world().destroy(*boxTrigger);
    // OpenDoor recognises the hatch by its tag, so this is what makes it tappable.
    golvlucka->set_tag("golvlucka");
  }
}
