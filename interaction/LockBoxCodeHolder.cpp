/*
 * Runs the lock in three stages: setting digits, a short delay, open. A plus or minus steps one
 * digit, the matching check redraws it and calls checkTheCode, which compares all four digits with
 * the row of the chosen recording. A match sets NoMoreCode, which stops the buttons and lets
 * update count game time until it opens the box once.
 */
#include "interaction/LockBoxCodeHolder.h"

#include "audio/soundEffects.h"
#include "interaction/openLockBox.h"
#include "interaction/randomSkivLjud.h"
#include "platform/anim/animation.h"

NW_REGISTER_SCRIPT(LockBoxCodeHolder)

void LockBoxCodeHolder::describe(nw::Describe& d) {
  d.field("KodLockHolder", KodLockHolder).field("BoxLock", BoxLock).field("whatRandomCode", whatRandomCode);
  d.field("nr1", nr1).field("nr2", nr2).field("nr3", nr3).field("nr4", nr4);
  d.field("nummer1", nummer1).field("nummer2", nummer2).field("nummer3", nummer3).field("nummer4", nummer4);
  d.field("zero", zero).field("one", one).field("two", two).field("three", three).field("four", four);
  d.field("five", five).field("six", six).field("seven", seven).field("eight", eight).field("nine", nine);
  d.field("joystick", joystick).field("mapButton", mapButton).field("optionButton", optionButton);
  d.field("nosHead", nosHead).field("nosHeadTrigger", nosHeadTrigger);
  d.field("soundeffectsHolder", soundeffectsHolder);
  d.field("NoMoreCode", NoMoreCode).field("boxOpen", boxOpen).field("timer", timer);
  d.op("nr1Pluss", &LockBoxCodeHolder::nr1Pluss)
      .op("nr2Pluss", &LockBoxCodeHolder::nr2Pluss)
      .op("nr3Pluss", &LockBoxCodeHolder::nr3Pluss)
      .op("nr4Pluss", &LockBoxCodeHolder::nr4Pluss)
      .op("nr1Minus", &LockBoxCodeHolder::nr1Minus)
      .op("nr2Minus", &LockBoxCodeHolder::nr2Minus)
      .op("nr3Minus", &LockBoxCodeHolder::nr3Minus)
      .op("nr4Minus", &LockBoxCodeHolder::nr4Minus)
      .op("nr1Check", &LockBoxCodeHolder::nr1Check)
      .op("nr2Check", &LockBoxCodeHolder::nr2Check)
      .op("nr3Check", &LockBoxCodeHolder::nr3Check)
      .op("nr4Check", &LockBoxCodeHolder::nr4Check)
      .op("checkTheCode", &LockBoxCodeHolder::checkTheCode);
}

void LockBoxCodeHolder::on_enable() {
  // Every opening starts from 0 0 0 0; what was set before is not kept.
  nummer1 = nummer2 = nummer3 = nummer4 = 0;
  nr1->picture = zero;
  nr2->picture = zero;
  nr3->picture = zero;
  nr4->picture = zero;
}

// The digits wrap within 0 to 9: plus turns 9 into 0, and minus turns 0 into 9, so 7 is three
// presses of minus away from 0.
void LockBoxCodeHolder::plus(float& digit) { digit = digit == 9 ? 0 : digit + 1; }
void LockBoxCodeHolder::minus(float& digit) { digit = digit == 0 ? 9 : digit - 1; }

// The step comes before the check, so the picture and the comparison both use the new digit.
void LockBoxCodeHolder::nr1Pluss() { if (!NoMoreCode) { plus(nummer1); nr1Check(); } }
void LockBoxCodeHolder::nr2Pluss() { if (!NoMoreCode) { plus(nummer2); nr2Check(); } }
void LockBoxCodeHolder::nr3Pluss() { if (!NoMoreCode) { plus(nummer3); nr3Check(); } }
void LockBoxCodeHolder::nr4Pluss() { if (!NoMoreCode) { plus(nummer4); nr4Check(); } }
void LockBoxCodeHolder::nr1Minus() { if (!NoMoreCode) { minus(nummer1); nr1Check(); } }
void LockBoxCodeHolder::nr2Minus() { if (!NoMoreCode) { minus(nummer2); nr2Check(); } }
void LockBoxCodeHolder::nr3Minus() { if (!NoMoreCode) { minus(nummer3); nr3Check(); } }
void LockBoxCodeHolder::nr4Minus() { if (!NoMoreCode) { minus(nummer4); nr4Check(); } }

void LockBoxCodeHolder::check(nw::Ref<nw::Image>& picture, float digit) {
  const nw::Asset<nw::Picture>* pictures[] = {&zero, &one, &two, &three, &four, &five, &six, &seven, &eight, &nine};
  int value = static_cast<int>(digit);
  // A digit outside 0 to 9, which a stored field could hold, leaves the old picture and never
  // indexes past the ten entries.
  if (value >= 0 && value <= 9) picture->picture = *pictures[value];
  checkTheCode();
}

void LockBoxCodeHolder::nr1Check() { check(nr1, nummer1); }
void LockBoxCodeHolder::nr2Check() { check(nr2, nummer2); }
void LockBoxCodeHolder::nr3Check() { check(nr3, nummer3); }
void LockBoxCodeHolder::nr4Check() { check(nr4, nummer4); }

// There is no confirm button: every accepted press ends here. With recording 1 and 3 7 1 8 set, a
// plus on the last digit makes 3 7 1 9 and the lock accepts at once. The digits may be set in any
// order.
void LockBoxCodeHolder::checkTheCode() {
  const float digits[4] = {nummer1, nummer2, nummer3, nummer4};
  for (const Combination& row : kCombinations) {
    // Until the record player has chosen its recording the number is 0, and
    // no row matches.
    if (whatRandomCode->get_component<randomSkivLjud>()->number != row.recording) continue;
    bool right = true;
    // Comparing floats for equality works here because the digits start at 0 and move in whole
    // steps, which a float holds exactly.
    for (int i = 0; i < 4; ++i) right = right && digits[i] == static_cast<float>(row.digits[i]);
    if (!right) continue;
    // The panel's delay before the box opens runs in game time, so the game
    // has to run again first.
    time().set_scale(1);
    NoMoreCode = true;
    soundeffectsHolder->get_component<soundEffects>()->skivspelarknapp();
  }
}

void LockBoxCodeHolder::update() {
  // Idle both before the code is accepted and after the box has opened.
  if (!NoMoreCode || boxOpen) return;
  timer += time().delta();
  // The delay ends on the first frame past 0.3 s: at 0.04 s a frame, seven frames give 0.28 and
  // the eighth, at 0.32, opens the box.
  if (timer <= 0.3f) return;
  // Set before the rest so that the opening runs once; a second pass would restart the clip.
  boxOpen = true;
  // OpenDoor opens the code panel for an object named BoxLock, so the new name keeps a later tap
  // from bringing the panel back and pausing the game.
  BoxLock->set_name("BoxLockOpen");
  BoxLock->get_component<nw::Animation>()->play("LockBoxOpen");
  KodLockHolder->set_active(false);
  joystick->set_active(true);
  mapButton->set_active(true);
  optionButton->set_active(true);
  // And whatever else the proximity opening hid, so the player can walk again.
  openLockBox::restoreControlsHiddenFor(world(), KodLockHolder.get());
  nosHead->set_active(true);
  nosHeadTrigger->set_active(true);
}
