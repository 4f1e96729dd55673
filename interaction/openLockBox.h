// Opening the code panel by standing at the lock box: while its hand icon
// shows, any finger on the screen opens the panel, hides the on-screen
// controls and the key panel, and pauses the game.
//
// Whatever it hides it remembers, and both ways of leaving the panel (the
// close button and the accepted code) give it back through
// restoreControlsHiddenFor: the joystick with its ring and movement, the map
// and options buttons, and the key panel if the player holds a key, as the map
// does when it closes.
#pragma once

#include "platform/core/core.h"

class CountKeys;

class openLockBox : public nw::Behaviour {
  NW_TYPE(openLockBox, nw::Behaviour)

  nw::Ref<nw::GameObject> lockCode;  // the code panel
  nw::Ref<nw::GameObject> pushHand;  // the hand icon
  nw::Ref<nw::GameObject> joystick, joystickRing, joystickMovement, mapButton, OptionButton, keyHolder;
  // Carries CountKeys, to tell whether the key panel comes back; when the
  // scene leaves it empty the level's key counter is looked up.
  nw::Ref<nw::GameObject> keyCount;

  void describe(nw::Describe& d) override;
  void update() override;

  // Shows again what this script hid when it opened the panel.
  virtual void showHiddenControls();
  // Called by the panel's closers: every openLockBox that opened `panel`
  // shows its controls again.
  static void restoreControlsHiddenFor(nw::World& world, const nw::GameObject* panel);

 private:
  CountKeys* findKeyCounter();
  bool controlsHidden_ = false;
};
