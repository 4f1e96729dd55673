/*
 * Starts an animation and a sound when a collider tagged Player enters, then destroys the trigger
 * object. nosHead must carry an Animation, and soundHolder a soundEffects.
 */
#include "antagonists/triggerNosHead.h"

#include "audio/soundEffects.h"
#include "platform/anim/animation.h"
#include "platform/physics/components.h"

NW_REGISTER_SCRIPT(triggerNosHead)

void triggerNosHead::describe(nw::Describe& d) {
  d.field("nosHead", nosHead).field("trigger", trigger).field("soundHolder", soundHolder);
}

void triggerNosHead::on_trigger_enter(nw::Collider& other) {
  if (!other.game_object().compare_tag("Player")) return;
  nosHead->get_component<nw::Animation>()->play("NosHead");
  soundHolder->get_component<soundEffects>()->scarySound();
  world().destroy(*trigger);
}
