// Vethra, the ghost. A physics body that hovers at the player's height, is
// placed right behind him at fixed intervals, drifts toward him while he looks
// elsewhere, and freezes while he looks at her with a clear line of sight,
// draining his health and pulling his view onto her. When he looks away after
// a sighting she vanishes to a random spot.
//
// With `isWrenn` off the same script is an ordinary four-state mover (idle,
// wander, chase, flee) that the game itself does not use.
#pragma once

#include "antagonists/NPC.h"
#include "platform/audio/components.h"
#include "platform/core/core.h"
#include "platform/physics/components.h"
#include "player/PlayerHealth.h"

class NPCMovement : public nw::Behaviour {
  NW_TYPE(NPCMovement, nw::Behaviour)

  nw::Ref<nw::Transform> myTransform;
  nw::Ref<nw::Rigidbody> myRigidbody;
  nw::Ref<nw::Transform> target;
  // Where the sight lines aim on the player, and the apex of his view cone.
  nw::Ref<nw::Transform> targetSeePoint;
  // Her height, every frame.
  nw::Ref<nw::Transform> targetHightPoint;
  nw::Ref<nw::Transform> vethraEyes;
  nw::Ref<PlayerHealth> playerHealthScript;
  float moveSpeed = 6;
  float turnSpeed = 2;
  float rotateSpeed = 2;
  nw::Vec3 desiredVelocity;
  bool isGrounded = false;
  float rayDistance = 20;
  // The box she vanishes into.
  float teleportPositionXmax = 0;
  float teleportPositionXmin = 0;
  float teleportPositionY = 0;
  float teleportPositionZmax = 0;
  float teleportPositionZmin = 0;
  NPC myState = NPC::Idle;
  float minimumRange = 4;
  float middleRange = 8;
  float maximumRange = 16;
  float minimumRangeSqr = 0;
  float middleRangeSqr = 0;
  float maximumRangeSqr = 0;
  bool isNpcChasing = true;
  float freeRoamTimer = 0;
  float freeRoamTimerMax = 5;
  float freeRoamTimerMaxRange = 1.5f;
  float freeRoamTimerMaxAdjusted = 5;
  nw::Vec3 calcDir{0, 0, 1};
  bool isWrenn = true;
  bool isVisible = false;
  bool vethraSeePlayer = false;
  // Cosine of the half-angle of the player's view cone.
  float offScreenDot = 0.8f;
  nw::Asset<nw::AudioClip> enemySightedSound;
  nw::Asset<nw::AudioClip> enemySightedSoundFar;
  bool hasPlayedSeenSound = false;
  bool hasPlayedSeenSoundFar = false;
  float reduceDistanceAmount = 0;
  float increaseSpeedAmount = 0.2f;
  // The level start writes these three from the difficulty.
  float teleportRepeating = 25;
  float killTimeShortDist = 60;
  float killTimeLongDist = 30;
  nw::Ref<nw::Transform> vethraRight;
  nw::Ref<nw::Transform> vethraLeft;
  bool playerFlashlightOff = false;

  void describe(nw::Describe& d) override;
  void start() override;
  void update() override;
  void fixed_update() override;
  virtual void MakeSomeDecisions();
  virtual void TeleportEnemy();
  virtual void WrennDecisions();
  virtual void CheckIfVisible();
  virtual void ReduceDistance();
  virtual void Moving(nw::Vec3 lookDirection);
  void on_collision_enter(const nw::Collision& c) override;
  void on_collision_stay(const nw::Collision& c) override;
  void on_collision_exit(const nw::Collision& c) override;
  virtual void Teleportaway();

 private:
  float playerDistanceSqr() const;
  // A sight line from one of her eye points to the player's see point: true
  // when something is hit, with `player` telling whether it was the player.
  bool sightLine(const nw::Transform& eye, bool& player);
};
