// Touch look: the look pad's horizontal axis turns the player's body, its
// vertical axis pitches his head, clamped to 80 degrees up and down. The rate
// follows the sensitivity holder, read every frame, so the options slider
// takes effect at once.
#pragma once

#include "platform/core/core.h"
#include "platform/touch/touch_controls.h"
#include "player/SensitivityHolder.h"

class CameraFollowExample : public nw::Behaviour {
  NW_TYPE(CameraFollowExample, nw::Behaviour)

  // The look pad; without one only the rates are kept up to date.
  nw::Ref<nw::TouchPad> RotateJoystick;
  float PitchSpeed = 10;
  float YawSpeed = 10;
  nw::Ref<nw::Transform> player;
  nw::Ref<nw::Transform> playerHead;
  float Pitch = 0;
  float yaw = 0;
  // The head's pitch in degrees, positive up.
  float rotationx = 0;
  nw::Ref<nw::Transform> _transformCache;
  nw::Ref<nw::Transform> _parentTransformCache;
  nw::Vec3 clampedRotation;
  bool touching = false;
  bool test = false;
  // While this object is shown the head can pitch; while hidden only the body turns.
  nw::Ref<nw::GameObject> playerActive;
  nw::Ref<nw::GameObject> senseHolder;
  nw::Ref<saveSensitivityData> SensData;

  void describe(nw::Describe& d) override;
  void start() override;
  void update() override;
};
