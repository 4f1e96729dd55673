#include "player/FPSControllerNEW.h"

#include <cmath>

#include "player/Footsteps.h"

NW_REGISTER_SCRIPT(FPSControllerNEW)

void FPSControllerNEW::describe(nw::Describe& d) {
  d.field("joystick", joystick).field("cameraPivot", cameraPivot).field("forwardSpeed", forwardSpeed);
  d.field("backwardSpeed", backwardSpeed).field("sidestepSpeed", sidestepSpeed).field("jumpSpeed", jumpSpeed);
  d.field("inAirMultiplier", inAirMultiplier).field("rotationSpeed", rotationSpeed);
  d.field("tiltPositiveYAxis", tiltPositiveYAxis).field("tiltNegativeYAxis", tiltNegativeYAxis);
  d.field("tiltXAxisMinimum", tiltXAxisMinimum).field("thisTransform", thisTransform).field("character", character);
  d.field("cameraVelocity", cameraVelocity).field("velocity", velocity).field("canJump", canJump);
  d.field("footstepScriptHolder", footstepScriptHolder).field("headBobAnimHolder", headBobAnimHolder);
  d.field("startingPitch", startingPitch).field("audio", audio).field("playerDead", playerDead);
  d.field("checkGround", checkGround);
  d.op("OnEndGame", &FPSControllerNEW::OnEndGame);
}

void FPSControllerNEW::start() {
  thisTransform = transform();
  character = get_component<nw::CharacterController>();
  if (auto spawn = world().find("PlayerSpawn")) thisTransform->set_position(spawn->transform().position());
}

void FPSControllerNEW::applyBand(nw::Vec3& move, float factor, float rate) {
  footstepScriptHolder->get_component<nw::AudioSource>()->set_pitch(rate);
  move *= factor;
  headBobAnimHolder->get_component<nw::Animation>()->state("HeadBobAnimation").speed = rate;
}

void FPSControllerNEW::update() {
  const nw::Vec2 d = joystick->inputDir;
  const float dt = time().delta();

  // The push in the player's own frame, flattened: looking down must not slow him.
  nw::Vec3 move = thisTransform->transform_direction(nw::Vec3{d.x, 0, d.y});
  move.y = 0;
  move = move.normalized();

  // The body only ever keeps its heading; the head does the pitching.
  nw::Vec3 e = thisTransform->euler_angles();
  thisTransform->set_euler_angles({0, e.y, e.z});
  e = thisTransform->euler_angles();
  thisTransform->set_euler_angles({e.x, e.y, 0});

  if (!playerDead) {
    const float ax = std::fabs(d.x), ay = std::fabs(d.y);
    if (ay > ax) {
      Footsteps& steps = footstepScriptHolder->get_component<Footsteps>().checked();
      steps.walk();
      steps.isWalking = true;
      // A slight pull back still walks at the forward factor; only a clear one
      // uses the slower backward factor. Exactly -0.3 falls between the bands.
      if (d.y >= 0.8f && d.y < 1.5f) applyBand(move, forwardSpeed * ay, 1.0f);
      else if (d.y >= 0.4f && d.y < 0.8f) applyBand(move, forwardSpeed * ay, 0.7f);
      else if (d.y > -0.3f && d.y < 0.4f) applyBand(move, forwardSpeed * ay, 0.6f);
      else if (d.y > -1.5f && d.y < -0.3f) applyBand(move, backwardSpeed * ay, 0.6f);
    } else if (ay < ax) {
      applyBand(move, sidestepSpeed * ax, 0.7f);
    } else if (d.y == 0) {
      footstepScriptHolder->get_component<Footsteps>()->stopwalk();
    }
    // An exact diagonal scales nothing: the player walks at one unit per second.
  }

  const nw::Vec3 gravity = nw::physics::gravity(world());
  if (!character->is_grounded()) {
    velocity.y += gravity.y * dt;
    move.x *= inAirMultiplier;
    move.z *= inAirMultiplier;
  }
  // Gravity goes in as a steady downward speed on top of the fall speed, which
  // keeps the capsule pressed to slopes and steps.
  character->move((move + velocity + gravity) * dt);
  if (character->is_grounded()) velocity = nw::Vec3::zero();

  const nw::Vec3 v = character->velocity();
  footstepScriptHolder->get_component<Footsteps>()->isWalking = std::sqrt(v.x * v.x + v.z * v.z) > 0;

  const nw::Vec3 from = checkGround->transform().position();
  if (auto hit = nw::physics::raycast(world(), from, nw::Vec3{0, -1, 0}, 5.0f)) {
    Footsteps& steps = footstepScriptHolder->get_component<Footsteps>().checked();
    const std::string& ground = hit->game_object->name();
    if (ground == "Concrete") {
      steps.concreteWalk = true, steps.woodWalk = false, steps.sandWalk = false;
    } else if (ground == "House") {
      steps.concreteWalk = false, steps.woodWalk = true, steps.sandWalk = false;
    } else if (ground == "Terrain") {
      steps.concreteWalk = false, steps.woodWalk = false, steps.sandWalk = true;
    }
    // Any other surface (a rug, a stair) keeps the last ground's sound.
  }
}

void FPSControllerNEW::OnEndGame() {}
