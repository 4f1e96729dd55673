// The map button. Opening the map pauses the game and clears the screen of
// controls and inventory; closing it brings back the controls, and of the
// inventory only what the player actually holds.
#pragma once

#include "platform/core/core.h"
#include "platform/ui/image.h"

class pressMapButton : public nw::Behaviour {
  NW_TYPE(pressMapButton, nw::Behaviour)

  nw::Ref<nw::Image> Map;               // the button's own picture
  nw::Asset<nw::Picture> mapUpvikt;     // unfolded: the map is open
  nw::Asset<nw::Picture> mapHopvikt;    // folded: the map is closed
  nw::Ref<nw::GameObject> soundEffectsHolder;
  nw::Ref<nw::GameObject> map;
  bool mapActive = false;
  nw::Ref<nw::GameObject> joystick;
  nw::Ref<nw::GameObject> footstepHolder;  // the player: Footsteps, OpenDoor, PickUpObject
  nw::Ref<nw::GameObject> optionButton;
  nw::Ref<nw::GameObject> keyCounter;
  nw::Ref<nw::GameObject> keyCount;        // carries CountKeys
  nw::Ref<nw::GameObject> dunkBild;
  nw::Ref<nw::GameObject> crowbarBild;

  void describe(nw::Describe& d) override;
  virtual void clickMapButton();
};
