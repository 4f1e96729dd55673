// The maniac. He walks fourteen waypoints on the navigation mesh, waits at
// them, follows the player once one of his eyes has seen him, strikes him up
// close, opens closed doors that stand in his way and gives up after a
// visibility countdown. Every so often he resets himself to a random waypoint,
// so a maniac wedged in a corner is never stuck for long.
//
// He has no state field: the state is the combination of his flags, and the
// order of the steps in update() is what makes the transitions.
#pragma once

#include "platform/anim/animation.h"
#include "platform/audio/components.h"
#include "platform/core/core.h"
#include "platform/nav/components.h"

class AIfollow : public nw::Behaviour {
  NW_TYPE(AIfollow, nw::Behaviour)

  nw::Ref<nw::Transform> target;
  nw::Ref<nw::Transform> nav1, nav2, nav3, nav4, nav5, nav6, nav7;
  nw::Ref<nw::Transform> nav8, nav9, nav10, nav11, nav12, nav13, nav14;
  nw::Ref<nw::Transform> player;
  nw::Ref<nw::NavMeshAgent> navComponent;
  bool timerOnOff = true;
  // Only stopfollowPlayer clears it; the scene may set it to hold the wait.
  bool timerStop = false;
  bool seePlayer = false;
  bool attackingPlayer = false;
  // The stuck reset waits while this is set; nothing in the game sets it.
  bool FollowPlayer = false;
  bool stopFollow = false;
  bool playerHiding = false;
  bool startHittingPlayer = false;
  bool PlayerVisible = false;
  bool stopAndAttackPlayer = false;
  bool vethraActive = false;
  bool waypointStop = false;
  float timer = 0;
  float Stucktimer = 0;
  bool StucktimerOnOff = false;
  // Chase speed; the level start writes it from the difficulty.
  float followSpeed = 3.2f;
  float number = 0;
  nw::Ref<nw::GameObject> animationHolder;
  float seeRange = 10;
  float attackRange = 4;
  float distance = 0;
  float distanceWaypoint = 0;
  float RobotRotatespeed = 0.1f;
  nw::Ref<nw::GameObject> yellowRay2;
  nw::Ref<nw::GameObject> monsterHeadAnim;
  nw::Ref<nw::GameObject> BreathingSoundHolder;
  bool seeLockerDoor = false;
  float playerVisibleTimer = 0;
  nw::Ref<nw::GameObject> maniacHandSmash;
  bool reduseraTimerHiding = false;
  nw::Asset<nw::AudioClip> maniacFootstepsWalk;
  nw::Asset<nw::AudioClip> maniacFootstepsFollow;
  bool maniacSeePlayer = false;
  nw::Ref<nw::GameObject> screamSoundHolder;
  bool maniacMoving = false;
  bool footstepPlaying = false;
  float seeClosedDoorTimer = 3;
  bool havePlayedRoar = false;

  void describe(nw::Describe& d) override;
  void start() override;
  void update() override;

  virtual void givePlayerDamage();
  virtual nw::Routine stopAndAttack();
  virtual void playerStillHiding();
  virtual void followPlayer();
  virtual void stopfollowPlayer();
  virtual void attackPlayer();
  virtual nw::Routine randomNavAfterAttack();
  virtual void randomNav();
  virtual void newNav();
  virtual nw::Routine afterFollow();

 private:
  nw::Animation& body() const;
  nw::AudioSource& footsteps() const;
  void crossFadeUnlessHitting(const char* clip);
  // Walk or stand, with the footsteps to match; used on arrival, departure and resets.
  void gaitRefresh();
  // Draws among all fourteen waypoints, looked up by name at that moment.
  void pickAnyWaypoint();
  void openDoorAhead();
  void turnToward(nw::Vec3 point, float max_degrees);
};
