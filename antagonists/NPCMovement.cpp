/*
 * Runs a mover in two stages: update picks a state and turns it into desiredVelocity, and
 * fixed_update hands that velocity to the rigidbody while it touches terrain. The state comes from
 * WrennDecisions or MakeSomeDecisions, chosen by isWrenn, and both compare squared distances with
 * limits that start caches. Teleports bypass the velocity and write the position directly. The two
 * hasPlayed latches tie a sighting to the vanishing that follows it, so they must be set and
 * cleared together with the sounds.
 */
#include "antagonists/NPCMovement.h"

NW_REGISTER_SCRIPT(NPCMovement)

namespace {

nw::Vec3 flat(nw::Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

void NPCMovement::describe(nw::Describe& d) {
  d.field("myTransform", myTransform).field("myRigidbody", myRigidbody).field("target", target);
  d.field("targetSeePoint", targetSeePoint).field("targetHightPoint", targetHightPoint);
  d.field("vethraEyes", vethraEyes).field("playerHealthScript", playerHealthScript);
  d.field("moveSpeed", moveSpeed).field("turnSpeed", turnSpeed).field("rotateSpeed", rotateSpeed);
  d.field("desiredVelocity", desiredVelocity).field("isGrounded", isGrounded).field("rayDistance", rayDistance);
  d.field("teleportPositionXmax", teleportPositionXmax).field("teleportPositionXmin", teleportPositionXmin);
  d.field("teleportPositionY", teleportPositionY);
  d.field("teleportPositionZmax", teleportPositionZmax).field("teleportPositionZmin", teleportPositionZmin);
  d.field("myState", myState);
  d.field("minimumRange", minimumRange).field("middleRange", middleRange).field("maximumRange", maximumRange);
  d.field("minimumRangeSqr", minimumRangeSqr).field("middleRangeSqr", middleRangeSqr);
  d.field("maximumRangeSqr", maximumRangeSqr).field("isNpcChasing", isNpcChasing);
  d.field("freeRoamTimer", freeRoamTimer).field("freeRoamTimerMax", freeRoamTimerMax);
  d.field("freeRoamTimerMaxRange", freeRoamTimerMaxRange).field("freeRoamTimerMaxAdjusted", freeRoamTimerMaxAdjusted);
  d.field("calcDir", calcDir).field("isWrenn", isWrenn).field("isVisible", isVisible);
  d.field("vethraSeePlayer", vethraSeePlayer).field("offScreenDot", offScreenDot);
  d.field("enemySightedSound", enemySightedSound).field("enemySightedSoundFar", enemySightedSoundFar);
  d.field("hasPlayedSeenSound", hasPlayedSeenSound).field("hasPlayedSeenSoundFar", hasPlayedSeenSoundFar);
  d.field("reduceDistanceAmount", reduceDistanceAmount).field("increaseSpeedAmount", increaseSpeedAmount);
  d.field("teleportRepeating", teleportRepeating).field("killTimeShortDist", killTimeShortDist);
  d.field("killTimeLongDist", killTimeLongDist).field("vethraRight", vethraRight).field("vethraLeft", vethraLeft);
  d.field("playerFlashlightOff", playerFlashlightOff);
  d.op("MakeSomeDecisions", &NPCMovement::MakeSomeDecisions);
  d.op("TeleportEnemy", &NPCMovement::TeleportEnemy);
  d.op("WrennDecisions", &NPCMovement::WrennDecisions);
  d.op("CheckIfVisible", &NPCMovement::CheckIfVisible);
  d.op("ReduceDistance", &NPCMovement::ReduceDistance);
  d.op("Teleportaway", &NPCMovement::Teleportaway);
}

void NPCMovement::start() {
  // Replaces whatever the scene stored in this field. With the default maximumRange of 16 the step
  // is 12 / 7, about 1.71.
  reduceDistanceAmount = (maximumRange - 4) / 7;
  myTransform = transform();
  myRigidbody = get_component<nw::Rigidbody>();
  // She steers by turning herself; contacts must not spin her.
  myRigidbody->set_freeze_rotation(true);
  freeRoamTimer = 0;

  if (isWrenn) {
    // Read once, here: the level start must have written the difficulty's interval by now.
    invoke_repeating("TeleportEnemy", 20, teleportRepeating * 1.3f);
    // A found object overrides the target and health script assigned in the scene. With isWrenn
    // off this block is skipped, so the target must already be assigned there.
    if (nw::Ref<nw::GameObject> found = world().find("Player")) {
      target = found->transform();
      playerHealthScript = found->get_component<PlayerHealth>();
    } else {
      debug_log("no object named player was found");
    }
    if (!target) {
      world().log().warning("No Target Object in the Inspector");
      target = world().find("Player")->transform();
    }
    if (!playerHealthScript) playerHealthScript = target->get_component<PlayerHealth>();
  }

  // Cached so the range tests need no square root; the defaults give 16, 64 and 256. Code that
  // changes a range later must refresh its square too, as ReduceDistance does.
  minimumRangeSqr = minimumRange * minimumRange;
  middleRangeSqr = middleRange * middleRange;
  maximumRangeSqr = maximumRange * maximumRange;
}

// Measured in three dimensions, so a height difference between her and the target counts towards
// every range.
float NPCMovement::playerDistanceSqr() const { return (target->position() - myTransform->position()).sqr_length(); }

void NPCMovement::update() {
  const float dt = time().delta();
  const nw::Quat toward = nw::Quat::look_rotation(target->position() - myTransform->position());
  myTransform->set_rotation(nw::rotate_towards(myTransform->rotation(), toward, dt * rotateSpeed));

  nw::Vec3 p = myTransform->position();
  // Applied before the decisions, on every update, so a height written by either teleport lasts
  // only until the next update reaches this line.
  myTransform->set_position({p.x, targetHightPoint->position().y, p.z});

  if (isWrenn) WrennDecisions();
  else MakeSomeDecisions();

  switch (myState) {
    case NPC::Idle: {
      const nw::Vec3 here = myTransform->position();
      const nw::Vec3 him = target->position();
      // Aiming at a point level with her keeps her upright; she turns only about the vertical
      // axis.
      myTransform->look_at({him.x, here.y, him.z});
      // The vertical speed is carried over from the body, so standing still does not cancel a
      // fall.
      desiredVelocity = {0, myRigidbody->velocity().y, 0};
      break;
    }
    case NPC::FreeRoam:
      freeRoamTimer += dt;
      if (freeRoamTimer > freeRoamTimerMaxAdjusted) {
        freeRoamTimer = 0;
        // With the defaults the next change of direction comes 3.5 to 6.5 s later, drawn afresh
        // each time.
        freeRoamTimerMaxAdjusted = freeRoamTimerMax + random().range(-freeRoamTimerMaxRange, freeRoamTimerMaxRange);
        // Flattened but not renormalised: a steep draw makes a short wander direction.
        calcDir = random().on_unit_sphere();
        calcDir.y = 0;
      }
      Moving(calcDir);
      break;
    case NPC::Chasing:
      Moving((target->position() - myTransform->position()).normalized());
      break;
    case NPC::RunningAway:
      Moving((myTransform->position() - target->position()).normalized());
      break;
  }
}

void NPCMovement::fixed_update() {
  // Off the terrain the body keeps its own velocity, and the desired one waits until contact
  // returns.
  if (isGrounded) myRigidbody->set_velocity(desiredVelocity);
}

// Picks the state from distance and isNpcChasing alone. At 10 units the square is 100, between 64
// and 256: a chaser keeps Chasing because 100 is at least 16, while a non-chaser gets RunningAway.
// At 5 units the square is 25, below 64, and the non-chaser goes back to FreeRoam.
void NPCMovement::MakeSomeDecisions() {
  const float d2 = playerDistanceSqr();
  if (d2 > maximumRangeSqr || d2 < middleRangeSqr) {
    myState = isNpcChasing ? NPC::Chasing : NPC::FreeRoam;
  } else if (isNpcChasing) {
    myState = d2 >= minimumRangeSqr ? NPC::Chasing : NPC::Idle;
  } else {
    myState = NPC::RunningAway;
  }
}

void NPCMovement::TeleportEnemy() {
  CheckIfVisible();
  // minimumRange doubles as the distance behind him, 4 units by default. Flattening drops the
  // height, so a pitched forward vector leaves a shorter horizontal gap.
  const nw::Vec3 behind = flat(target->position() - target->forward() * minimumRange);
  // The ray starts at height 0: where the ground rises above that, she does not appear.
  auto hit = nw::physics::raycast(world(), behind, {0, -1, 0});
  // Only ground tagged Terrain is accepted; with any other hit, or none, she stays where she is.
  if (hit && hit->game_object->compare_tag("Terrain"))
    myTransform->set_position(hit->point + nw::Vec3{0, teleportPositionY, 0});
}

bool NPCMovement::sightLine(const nw::Transform& eye, bool& player) {
  // Her eye points sit inside her own body; the cast does not hit the body it starts in.
  auto hit = nw::physics::linecast(world(), eye.position(), targetSeePoint->position());
  // Matched by name, so a hit object with a different name counts as blocking the view, even if it
  // belongs to him.
  player = hit && hit->game_object->name() == target->game_object().name();
  return hit.has_value();
}

// Runs as a chain of early returns: out of view first, then beyond the outer limit, then the near
// band, then the far band. CheckIfVisible must come first because it refreshes isVisible for this
// frame and clears vethraSeePlayer, which only a confirmed sighting sets again.
void NPCMovement::WrennDecisions() {
  CheckIfVisible();
  const float d2 = playerDistanceSqr();

  if (!isVisible) {
    // Looked away after a sighting: she vanishes. Both bands may fire in one
    // frame; the second place is where she ends up.
    if (d2 < middleRangeSqr && hasPlayedSeenSound) Teleportaway();
    // d2 is not measured again after a teleport, so this test and the state below still use the
    // distance at which he looked away. At 6 units, 36 is below both 64 and 256, so both tests
    // pass if both latches are set.
    if (d2 < maximumRangeSqr && hasPlayedSeenSoundFar) Teleportaway();
    myState = d2 >= minimumRangeSqr ? NPC::Chasing : NPC::Idle;
    playerHealthScript->HealthIncreaseBlood();
    // Clearing both latches limits the vanishing to once per sighting and lets the next sighting
    // play its sound again.
    hasPlayedSeenSound = false;
    hasPlayedSeenSoundFar = false;
    return;
  }

  if (d2 > maximumRangeSqr) {
    auto hit = nw::physics::linecast(world(), myTransform->position(), target->position());
    // If the cast does not reach him, myState keeps its value from the previous frame.
    if (hit && hit->game_object->name() == target->game_object().name()) myState = NPC::Idle;
    playerHealthScript->HealthIncreaseBlood();
    return;
  }

  if (d2 <= middleRangeSqr) {
    playerHealthScript = target->get_component<PlayerHealth>();
    bool player = false;
    // With nothing hit between this eye and the see point, the frame ends here and myState stays
    // as it was.
    if (!sightLine(*vethraRight, player)) return;
    if (!player) {
      // The left eye is tried only when the right one is blocked; one eye reaching him is enough
      // to hold her still.
      if (!sightLine(*vethraLeft, player) || !player) {
        myState = NPC::Chasing;
        playerHealthScript->HealthIncreaseBlood();
        return;
      }
    }
    myState = NPC::Idle;
    if (d2 < middleRangeSqr) playerHealthScript->faceGhost();
    playerHealthScript->healthDecayRateBlood = killTimeShortDist;
    // With the flashlight off she still freezes and is faced, but this block neither drains health
    // nor sets the latch. A sighting made entirely that way does not make her vanish when he looks
    // away.
    if (!playerFlashlightOff) {
      playerHealthScript->HealthDecreaseBlood();
      if (!hasPlayedSeenSound) {
        nw::sound::play_clip_at_point(world(), enemySightedSound, target->position());
        playerHealthScript->faceGhost();
        hasPlayedSeenSound = true;
      }
    }
    playerHealthScript->faceGhost();
    vethraSeePlayer = true;
    return;
  }

  // The far band uses a single eye and its own latch and clip, so walking from 10 units to 6 in
  // plain view can play both sounds.
  if (d2 < maximumRangeSqr) {
    playerHealthScript = target->get_component<PlayerHealth>();
    bool player = false;
    if (!sightLine(*vethraEyes, player)) return;
    if (!player) {
      myState = NPC::Chasing;
      playerHealthScript->HealthIncreaseBlood();
      return;
    }
    myState = NPC::Idle;
    playerHealthScript->faceGhost();
    playerHealthScript->healthDecayRateBlood = killTimeLongDist;
    if (!playerFlashlightOff) {
      playerHealthScript->HealthDecreaseBlood();
      if (!hasPlayedSeenSoundFar) {
        nw::sound::play_clip_at_point(world(), enemySightedSoundFar, target->position());
        hasPlayedSeenSoundFar = true;
      }
    }
    playerHealthScript->faceGhost();
    vethraSeePlayer = true;
  }
  // Seen at exactly the outer limit: no band claims her, and nothing happens this frame.
}

// Tests only the angle between his forward direction and the line from his see point to her eyes;
// walls are left to the sight lines. The default 0.8 corresponds to about 37 degrees either side.
void NPCMovement::CheckIfVisible() {
  isVisible = false;
  vethraSeePlayer = false;
  const nw::Vec3 v = (vethraEyes->position() - targetSeePoint->position()).normalized();
  isVisible = nw::dot(target->forward(), v) > offScreenDot;
}

void NPCMovement::ReduceDistance() {
  minimumRange -= reduceDistanceAmount;
  moveSpeed += increaseSpeedAmount;
  minimumRangeSqr = minimumRange * minimumRange;
}

void NPCMovement::Moving(nw::Vec3 lookDirection) {
  const float dt = time().delta();
  const nw::Vec3 right = myTransform->right();
  const nw::Vec3 here = myTransform->position();
  const nw::Vec3 ahead = myTransform->forward();

  // Two parallel feelers, 0.2 to either side of her centre, catch obstacles a single central ray
  // could slip past. The second is cast only if the first hits nothing.
  auto obstacle = nw::physics::raycast(world(), here - right * 0.2f, ahead, rayDistance);
  if (!obstacle) obstacle = nw::physics::raycast(world(), here + right * 0.2f, ahead, rayDistance);
  if (obstacle && !obstacle->game_object->compare_tag("Terrain")) lookDirection += obstacle->normal * 0.3f;

  // Barely moving (blocked, or just set down): a hard turn to the right gets her going.
  if (myRigidbody->velocity().sqr_length() < 1.75f) lookDirection += right * 20;

  // Closes a fraction of the remaining angle, about 0.033 per frame at 60 fps with the default
  // turnSpeed. Since the velocity below follows her forward direction and not lookDirection, her
  // path bends gradually.
  myTransform->set_rotation(
      nw::slerp(myTransform->rotation(), nw::Quat::look_rotation(lookDirection), turnSpeed * dt));
  desiredVelocity = myTransform->forward() * moveSpeed;
  desiredVelocity.y = myRigidbody->velocity().y;
}

void NPCMovement::on_collision_enter(const nw::Collision& c) {
  if (c.game_object->compare_tag("Terrain")) isGrounded = true;
}

// Repeats the enter case because leaving one terrain object clears the flag even if she still
// touches another; the continuing contact sets it again.
void NPCMovement::on_collision_stay(const nw::Collision& c) {
  if (c.game_object->compare_tag("Terrain")) isGrounded = true;
}

void NPCMovement::on_collision_exit(const nw::Collision& c) {
  if (c.game_object->compare_tag("Terrain")) isGrounded = false;
}

// Picks a point in the configured box without the ground ray that TeleportEnemy uses.
void NPCMovement::Teleportaway() {
  const float x = random().range(teleportPositionXmax, teleportPositionXmin);
  const float z = random().range(teleportPositionZmax, teleportPositionZmin);
  myTransform->set_position({x, teleportPositionY, z});
}
