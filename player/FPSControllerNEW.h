// Walks the player from the joystick's deflection: speed bands that grow with
// the push, gravity, one character-controller move a frame, and the walking
// feel (head-bob rate and footstep pitch by band, step sounds by ground kind).
// Turning is the look script's job, not this one's.
#pragma once

#include "platform/anim/anim.h"
#include "platform/audio/components.h"
#include "platform/core/core.h"
#include "platform/physics/components.h"
#include "player/NewJoystickScript.h"

class FPSControllerNEW : public nw::Behaviour {
  NW_TYPE(FPSControllerNEW, nw::Behaviour)

  nw::Ref<NewJoystickScript> joystick;
  nw::Ref<nw::Transform> cameraPivot;
  float forwardSpeed = 4;
  float backwardSpeed = 1;
  float sidestepSpeed = 1;
  float jumpSpeed = 8;
  float inAirMultiplier = 0.25f;
  nw::Vec2 rotationSpeed{50, 25};
  float tiltPositiveYAxis = 0.6f;
  float tiltNegativeYAxis = 0.4f;
  float tiltXAxisMinimum = 0.1f;
  nw::Ref<nw::Transform> thisTransform;
  nw::Ref<nw::CharacterController> character;
  nw::Vec3 cameraVelocity;
  // Fall speed gathered while airborne; zero again on the first grounded frame.
  nw::Vec3 velocity;
  bool canJump = true;
  nw::Ref<nw::GameObject> footstepScriptHolder;
  nw::Ref<nw::GameObject> headBobAnimHolder;
  int startingPitch = 4;
  nw::Ref<nw::GameObject> audio;
  // Set by the death sequence: from then on the joystick picks no speed or step feel.
  bool playerDead = false;
  nw::Ref<nw::GameObject> checkGround;

  void describe(nw::Describe& d) override;
  void start() override;
  void update() override;

  virtual void OnEndGame();

 private:
  void applyBand(nw::Vec3& move, float factor, float rate);
};
