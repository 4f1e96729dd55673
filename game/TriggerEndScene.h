// The end trigger: when the player walks in, the play view gives way to the
// end camera and the ending sequence on eyestartHolder begins. It never
// disarms itself; with the player hidden nothing tagged "Player" is left to
// walk in again.
#pragma once

#include "platform/core/core.h"
#include "platform/physics/components.h"

class TriggerEndScene : public nw::Behaviour {
  NW_TYPE(TriggerEndScene, nw::Behaviour)

  nw::Ref<nw::GameObject> endCamera;
  nw::Ref<nw::GameObject> effectScreen;
  nw::Ref<nw::GameObject> player;
  nw::Ref<nw::GameObject> vethra;
  nw::Ref<nw::GameObject> mom;
  nw::Ref<nw::GameObject> joystick;
  nw::Ref<nw::GameObject> joystickMovement;
  nw::Ref<nw::GameObject> optionButton;
  nw::Ref<nw::GameObject> keyHolder;
  nw::Ref<nw::GameObject> mapButton;
  nw::Ref<nw::GameObject> kofot;
  nw::Ref<nw::GameObject> dunk;
  nw::Ref<nw::GameObject> eyestartHolder;  // carries the ending sequence
  nw::Ref<nw::GameObject> bloodScreen;
  nw::Ref<nw::GameObject> rivScreen;

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
};
