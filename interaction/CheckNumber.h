// An earlier version of the code panel's check, still named by the scene. It
// does nothing; LockBoxCodeHolder does the checking.
#pragma once

#include "platform/core/core.h"
#include "platform/ui/picture.h"

class CheckNumber : public nw::Behaviour {
  NW_TYPE(CheckNumber, nw::Behaviour)

  nw::Asset<nw::Picture> siffra5, siffra3, siffra7, siffra9;
  bool boxUnlocked = false;
  nw::Ref<nw::GameObject> box, codePanel, joystickMovement, joystickRing, joystick, mapButton, optionButton, keyHolder,
      soundHolder, lockBoxTrigger, nosHead, nosHeadTrigger;

  void describe(nw::Describe& d) override;
};
