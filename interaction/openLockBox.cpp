#include "interaction/openLockBox.h"

#include "interaction/CountKeys.h"
#include "platform/input/input.h"

NW_REGISTER_SCRIPT(openLockBox)

void openLockBox::describe(nw::Describe& d) {
  d.field("lockCode", lockCode)
      .field("pushHand", pushHand)
      .field("joystick", joystick)
      .field("joystickRing", joystickRing)
      .field("joystickMovement", joystickMovement)
      .field("mapButton", mapButton)
      .field("OptionButton", OptionButton)
      .field("keyHolder", keyHolder)
      .field("keyCount", keyCount);
  d.op("showHiddenControls", &openLockBox::showHiddenControls);
}

void openLockBox::update() {
  // Any finger, in any phase: a thumb resting on the joystick opens it too.
  if (nw::input(world()).touch_count() < 1) return;
  lockCode->set_active(true);
  controlsHidden_ = true;
  pushHand->set_active(false);
  joystick->set_active(false);
  joystickRing->set_active(false);
  joystickMovement->set_active(false);
  mapButton->set_active(false);
  OptionButton->set_active(false);
  keyHolder->set_active(false);
  time().set_scale(0);
}

CountKeys* openLockBox::findKeyCounter() {
  if (keyCount) return keyCount->get_component<CountKeys>().get();
  // The counter's object may be hidden, so search every object, not only the active ones.
  for (nw::GameObject* obj : world().objects())
    if (CountKeys* counter = obj->get_component<CountKeys>().get()) return counter;
  return nullptr;
}

void openLockBox::showHiddenControls() {
  if (!controlsHidden_) return;
  controlsHidden_ = false;
  // The closers' own steps must run on whatever is missing here, so every
  // reference is tested rather than trusted.
  for (nw::Ref<nw::GameObject>* control : {&joystick, &joystickRing, &joystickMovement, &mapButton, &OptionButton})
    if (*control) (*control)->set_active(true);
  CountKeys* counter = findKeyCounter();
  if (keyHolder && counter && counter->keys >= 1) keyHolder->set_active(true);
}

void openLockBox::restoreControlsHiddenFor(nw::World& world, const nw::GameObject* panel) {
  if (!panel) return;
  // The script sits on the hand icon, which is hidden while the panel is open.
  for (nw::GameObject* obj : world.objects())
    for (openLockBox* opener : obj->get_components<openLockBox>())
      if (opener->lockCode.get() == panel) opener->showHiddenControls();
}
