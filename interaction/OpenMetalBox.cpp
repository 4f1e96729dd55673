/*
 * Tries the metal box once per finger on the screen in every update, whatever the phase of the
 * touch, so a held finger repeats the try. Whether the crowbar is carried is read from
 * PickUpObject, which sets that flag at pickup. Success plays clip and sound, then hides the icon.
 */
#include "interaction/OpenMetalBox.h"

#include "audio/soundEffects.h"
#include "game/TextInactivate.h"
#include "interaction/PickUpObject.h"
#include "platform/anim/animation.h"
#include "platform/input/input.h"

NW_REGISTER_SCRIPT(OpenMetalBox)

void OpenMetalBox::describe(nw::Describe& d) {
  d.field("metalBox", metalBox)
      .field("pushHand", pushHand)
      .field("crowBarHolder", crowBarHolder)
      .field("metalBoxTrigger", metalBoxTrigger)
      .field("text", text)
      .field("soundHolder", soundHolder);
}

void OpenMetalBox::update() {
  int touches = nw::input(world()).touch_count();
  for (int i = 0; i < touches; ++i) {
    // The box's tag is the tap side's record; this way leaves it alone.
    if (crowBarHolder->get_component<PickUpObject>()->playerHaveCrowbar) {
      metalBox->get_component<nw::Animation>()->play("MetalBox");
      soundHolder->get_component<soundEffects>()->breakBox();
      pushHand->set_active(false);
      // With the volume gone, walking up to the box again cannot bring the icon back.
      world().destroy(*metalBoxTrigger);
    } else {
      soundHolder->get_component<soundEffects>()->boxLocked();
      TextInactivate::show(*text);
      debug_log("No Crowbar");
    }
  }
}
