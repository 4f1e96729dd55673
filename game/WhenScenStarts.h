// The level's start: clears the end-of-game and damage overlays, writes the
// chosen difficulty into the player's health, the ghost and the maniac,
// restores the look sensitivity, and fades the picture in before the
// on-screen controls appear, 8 seconds in.
#pragma once

#include "platform/core/core.h"
#include "platform/ui/ui.h"

class WhenScenStarts : public nw::Behaviour {
  NW_TYPE(WhenScenStarts, nw::Behaviour)

  nw::Ref<nw::GameObject> difficultyHolder;
  nw::Ref<nw::GameObject> savedValue;
  nw::Ref<nw::GameObject> vethra;
  nw::Ref<nw::GameObject> mom;
  nw::Ref<nw::Image> fadeBlack;
  nw::Ref<nw::Image> bloodScreenVethra;
  nw::Ref<nw::Image> fadeRivenScreen;
  nw::Ref<nw::Image> theEndText;
  nw::Ref<nw::Image> blackScreenEnd;
  nw::Ref<nw::GameObject> playerHealth;
  nw::Ref<nw::GameObject> joystick;
  nw::Ref<nw::GameObject> swipe;
  nw::Ref<nw::GameObject> optionButton;
  nw::Ref<nw::GameObject> mapButton;

  void describe(nw::Describe& d) override;
  void start() override;

  virtual nw::Routine fadeAndStart();
};
