// The lock box's code panel: four digits with a plus and a minus each. The
// combination that opens the box is the one the chosen recording speaks; once
// it is set the game runs again, the digits freeze, and 0.3 s of game time
// later the box opens, the panel closes and the controls come back.
#pragma once

#include "platform/core/core.h"
#include "platform/ui/image.h"

class LockBoxCodeHolder : public nw::Behaviour {
  NW_TYPE(LockBoxCodeHolder, nw::Behaviour)

  nw::Ref<nw::GameObject> KodLockHolder;   // the code panel
  nw::Ref<nw::GameObject> BoxLock;         // the box; carries the clip "LockBoxOpen"
  nw::Ref<nw::GameObject> whatRandomCode;  // carries randomSkivLjud
  nw::Ref<nw::Image> nr1, nr2, nr3, nr4;
  float nummer1 = 0, nummer2 = 0, nummer3 = 0, nummer4 = 0;
  nw::Asset<nw::Picture> zero, one, two, three, four, five, six, seven, eight, nine;
  nw::Ref<nw::GameObject> joystick, mapButton, optionButton;
  nw::Ref<nw::GameObject> nosHead, nosHeadTrigger;
  nw::Ref<nw::GameObject> soundeffectsHolder;  // carries soundEffects
  bool NoMoreCode = false;
  bool boxOpen = false;
  float timer = 0;

  // Recording number and the digits it speaks, as assets/sounds/recordings.json
  // has them.
  struct Combination {
    int recording;
    int digits[4];
  };
  static constexpr Combination kCombinations[4] = {
      {1, {3, 7, 1, 9}},
      {2, {5, 0, 4, 2}},
      {3, {8, 2, 6, 5}},
      {4, {1, 6, 8, 3}},
  };

  void describe(nw::Describe& d) override;
  void on_enable() override;
  void update() override;

  virtual void nr1Pluss();
  virtual void nr2Pluss();
  virtual void nr3Pluss();
  virtual void nr4Pluss();
  virtual void nr1Minus();
  virtual void nr2Minus();
  virtual void nr3Minus();
  virtual void nr4Minus();
  virtual void nr1Check();
  virtual void nr2Check();
  virtual void nr3Check();
  virtual void nr4Check();
  virtual void checkTheCode();

 private:
  void plus(float& digit);
  void minus(float& digit);
  void check(nw::Ref<nw::Image>& picture, float digit);
};
