// The level's intro: a black cover stays up for the first seconds; then the
// map and options buttons start answering, the look pad appears and the cover
// goes. With fadeTextSpeed 0.5 that is 4 + 2 = 6 seconds after the start.
#pragma once

#include "platform/core/core.h"

class blackScreenStart : public nw::Behaviour {
  NW_TYPE(blackScreenStart, nw::Behaviour)

  float fadeTextSpeed = 0;               // the second wait lasts about 1 / fadeTextSpeed seconds
  nw::Ref<nw::GameObject> joystick;      // kept for the scenes that set it
  nw::Ref<nw::GameObject> mapButton;     // carries pressMapButton
  nw::Ref<nw::GameObject> optionButton;  // carries PressOptionButton
  nw::Ref<nw::GameObject> swipe;         // the look pad
  nw::Ref<nw::GameObject> blackScreen;   // the black cover

  void describe(nw::Describe& d) override;
  void start() override;

  // Counts to 1 at fadeTextSpeed per second of game time; it draws nothing,
  // and its levels and duration are not used.
  virtual nw::Routine Fade(float startLevel, float endLevel, float duration);

 private:
  nw::Routine intro();
};
