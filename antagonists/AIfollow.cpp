/*
 * Each frame update() measures the distances, sets gait and footsteps, chooses between blow, chase
 * and patrol, and then steers the agent at target, the one reference that says where he is going.
 * Later steps read flags that earlier steps have just written, so their order matters: a countdown
 * that runs out clears seePlayer, and further down the same frame this ends the chase. The routine
 * randomNavAfterAttack() runs beside update() and returns him to patrol, both after a chase and
 * when the stuck timer fires.
 */
#include "antagonists/AIfollow.h"

#include <array>
#include <string>

#include "antagonists/maniacScream.h"
#include "antagonists/monsterBreathing.h"
#include "platform/physics/components.h"
#include "player/PlayerHealth.h"

NW_REGISTER_SCRIPT(AIfollow)

namespace {

// The waypoint fields in order, so that a pick k means the k-th of them.
using NavField = nw::Ref<nw::Transform> AIfollow::*;
// The same index means the same waypoint in all three tables: index 0 is the field nav1, the scene
// object "Nav1" and the described name "nav1". Keep their order and length in step, since
// describe() and start() walk them with one counter.
constexpr std::array<NavField, 14> kNavFields{&AIfollow::nav1,  &AIfollow::nav2,  &AIfollow::nav3,  &AIfollow::nav4,
                                              &AIfollow::nav5,  &AIfollow::nav6,  &AIfollow::nav7,  &AIfollow::nav8,
                                              &AIfollow::nav9,  &AIfollow::nav10, &AIfollow::nav11, &AIfollow::nav12,
                                              &AIfollow::nav13, &AIfollow::nav14};
constexpr std::array<const char*, 14> kNavNames{"Nav1", "Nav2",  "Nav3",  "Nav4",  "Nav5",  "Nav6",  "Nav7",
                                                "Nav8", "Nav9", "Nav10", "Nav11", "Nav12", "Nav13", "Nav14"};
constexpr std::array<const char*, 14> kNavFieldNames{"nav1", "nav2",  "nav3",  "nav4",  "nav5",  "nav6",  "nav7",
                                                     "nav8", "nav9", "nav10", "nav11", "nav12", "nav13", "nav14"};

// A velocity this small is a maniac standing still.
constexpr float kStandingStill = 1e-10f;

}  // namespace

void AIfollow::describe(nw::Describe& d) {
  d.field("target", target);
  for (size_t i = 0; i < kNavFields.size(); ++i) d.field(kNavFieldNames[i], this->*kNavFields[i]);
  d.field("player", player).field("navComponent", navComponent).field("timerOnOff", timerOnOff);
  d.field("timerStop", timerStop).field("seePlayer", seePlayer).field("attackingPlayer", attackingPlayer);
  d.field("FollowPlayer", FollowPlayer).field("stopFollow", stopFollow).field("playerHiding", playerHiding);
  d.field("startHittingPlayer", startHittingPlayer).field("PlayerVisible", PlayerVisible);
  d.field("stopAndAttackPlayer", stopAndAttackPlayer).field("vethraActive", vethraActive);
  d.field("waypointStop", waypointStop).field("timer", timer).field("Stucktimer", Stucktimer);
  d.field("StucktimerOnOff", StucktimerOnOff).field("followSpeed", followSpeed).field("number", number);
  d.field("animationHolder", animationHolder).field("seeRange", seeRange).field("attackRange", attackRange);
  d.field("distance", distance).field("distanceWaypoint", distanceWaypoint);
  d.field("RobotRotatespeed", RobotRotatespeed).field("yellowRay2", yellowRay2);
  d.field("monsterHeadAnim", monsterHeadAnim).field("BreathingSoundHolder", BreathingSoundHolder);
  d.field("seeLockerDoor", seeLockerDoor).field("playerVisibleTimer", playerVisibleTimer);
  d.field("maniacHandSmash", maniacHandSmash).field("reduseraTimerHiding", reduseraTimerHiding);
  d.field("maniacFootstepsWalk", maniacFootstepsWalk).field("maniacFootstepsFollow", maniacFootstepsFollow);
  d.field("maniacSeePlayer", maniacSeePlayer).field("screamSoundHolder", screamSoundHolder);
  d.field("maniacMoving", maniacMoving).field("footstepPlaying", footstepPlaying);
  d.field("seeClosedDoorTimer", seeClosedDoorTimer).field("havePlayedRoar", havePlayedRoar);
  d.op("givePlayerDamage", &AIfollow::givePlayerDamage);
  d.op("stopAndAttack", &AIfollow::stopAndAttack);
  d.op("playerStillHiding", &AIfollow::playerStillHiding);
  d.op("followPlayer", &AIfollow::followPlayer);
  d.op("stopfollowPlayer", &AIfollow::stopfollowPlayer);
  d.op("attackPlayer", &AIfollow::attackPlayer);
  d.op("randomNavAfterAttack", &AIfollow::randomNavAfterAttack);
  d.op("randomNav", &AIfollow::randomNav);
  d.op("newNav", &AIfollow::newNav);
  d.op("afterFollow", &AIfollow::afterFollow);
}

nw::Animation& AIfollow::body() const { return animationHolder->get_component<nw::Animation>().checked(); }

nw::AudioSource& AIfollow::footsteps() const { return get_component<nw::AudioSource>().checked(); }

void AIfollow::crossFadeUnlessHitting(const char* clip) {
  // Once the blow has started, nothing may blend it away before it lands.
  if (!startHittingPlayer) body().cross_fade(clip);
}

// Goes by maniacMoving as update() last set it, not by the agent's speed now. Called just after
// the speed is raised on a standing maniac, it still chooses idle; update() starts the walk and
// the footsteps once he really moves.
void AIfollow::gaitRefresh() {
  if (maniacMoving) {
    crossFadeUnlessHitting("Walk");
    body().state("Walk").speed = 1.2f;
    footsteps().set_clip(maniacFootstepsWalk);
    footsteps().play();
  } else {
    crossFadeUnlessHitting("idle");
    footsteps().stop();
  }
}

void AIfollow::pickAnyWaypoint() {
  // Two numbers per waypoint; every waypoint is equally likely.
  number = static_cast<float>(random().range(1, 29));
  // Draws 1 and 2 give 1, 3 and 4 give 2, and so on to 27 and 28, which give 14. The field number
  // keeps the raw draw, while newNav() reads it as a waypoint index, so it needs a fresh draw
  // before newNav() is called.
  const int k = (static_cast<int>(number) + 1) / 2;
  target = world().find(std::string("Nav") + std::to_string(k))->transform();
}

void AIfollow::turnToward(nw::Vec3 point, float max_degrees) {
  const nw::Quat look = nw::Quat::look_rotation(point - transform().position());
  transform().set_rotation(nw::rotate_towards(transform().rotation(), look, max_degrees));
}

void AIfollow::start() {
  footsteps().set_clip(maniacFootstepsWalk);
  footsteps().play();
  // Set means patrol, clear means chase; he starts on patrol.
  stopFollow = true;

  // update() reads the target's position without a check, so one must be chosen before the first
  // frame.
  pickAnyWaypoint();

  monsterHeadAnim->get_component<nw::Animation>()->play("ManiacHeadAnim");
  body().state("Walk").speed = 1.2f;
  body().cross_fade("Walk");

  // Above the 10 s limit, so the first frame resets the wait timer.
  timer = 15;
  navComponent = get_component<nw::NavMeshAgent>();
  player = world().find("Player")->transform();
  for (size_t i = 0; i < kNavFields.size(); ++i) this->*kNavFields[i] = world().find(kNavNames[i])->transform();
  StucktimerOnOff = true;
}

void AIfollow::update() {
  const float dt = time().delta();
  PlayerHealth& health = player->get_component<PlayerHealth>().checked();

  // Compares with the target the previous frame settled on, as this frame's changes come further
  // down.
  health.momHuntingPlayer = target.get() == player.get();

  if (health.playerIsDead) {
    body().cross_fade("idle");
    navComponent->set_speed(0);
  }

  navComponent->set_update_rotation(true);

  distance = nw::distance(transform().position(), player->position());
  // Measured to whatever target is, so during a chase this is the distance to the player. When
  // target changes below, the value still belongs to the old one until the next frame.
  distanceWaypoint = nw::distance(transform().position(), target->position());

  if (navComponent->velocity().sqr_length() < kStandingStill) {
    maniacMoving = false;
    crossFadeUnlessHitting("idle");
    // The flag makes the sound start and stop once per change of gait; without it play() would
    // restart the clip each frame.
    if (footstepPlaying) {
      footstepPlaying = false;
      footsteps().stop();
    }
  } else {
    maniacMoving = true;
    crossFadeUnlessHitting("Walk");
    body().state("Walk").speed = 1.2f;
    if (!footstepPlaying) {
      footstepPlaying = true;
      footsteps().set_clip(stopFollow ? maniacFootstepsWalk : maniacFootstepsFollow);
      footsteps().play();
    }
  }

  if (!seePlayer) maniacHandSmash->set_active(false);

  // Hiding shortens the countdown once per hiding spell, never lengthens it.
  if (!playerHiding) {
    reduseraTimerHiding = false;
  } else if (!reduseraTimerHiding && playerVisibleTimer > 4) {
    // With 9 s left the countdown drops to 4 s. With 2.5 s left nothing changes and the flag stays
    // clear, so a refill to 10 s during the same hiding is still cut to 4.
    reduseraTimerHiding = true;
    playerVisibleTimer = 4;
  }

  if (!health.playerIsDead) {
    // With the default ranges of 4 and 10 and the player seen, a distance of 3 means a blow and 7
    // means a chase. At 12, or at exactly 4, neither test holds and the countdown runs if a chase
    // is on.
    if (distance < attackRange && seePlayer) {
      // With seeLockerDoor set he neither strikes nor counts down at this distance, and the attack
      // flags stay as they were.
      if (!seeLockerDoor) {
        attackingPlayer = true;
        target = player;
        attackPlayer();
      }
    } else if (attackRange < distance && distance < seeRange && seePlayer) {
      startHittingPlayer = false;
      attackingPlayer = false;
      followPlayer();
    } else if (!stopFollow) {
      // Never refilled when the player comes back: the time out of sight adds up over a chase.
      playerVisibleTimer -= dt;
    }
    // Left at its default of 0, the countdown is also filled here on the first frame. Clearing
    // seePlayer is what leads to stopfollowPlayer() further down.
    if (playerVisibleTimer <= 0) {
      seePlayer = false;
      attackingPlayer = false;
      startHittingPlayer = false;
      playerVisibleTimer = 10;
    }
  }

  if (!timerStop && timerOnOff) timer += dt;
  // Coming within 7 of the waypoint starts the wait. After 10 s randomNav() draws the next
  // waypoint, and only then does the step below zero the timer; the other way round, randomNav()
  // would find less than 10 and never draw.
  if (distanceWaypoint < 7 && !attackingPlayer && stopFollow) {
    timerOnOff = true;
    randomNav();
  }
  if (timer >= 10) {
    timerOnOff = false;
    timer = 0;
  }

  if (target) {
    navComponent->set_destination(target->position());
    if (!seePlayer) {
      // waypointStop lets each gait change happen once: it is set on leaving, beyond 3 with the
      // wait over, and cleared on arrival, within 3 while waiting.
      if (distanceWaypoint < 3 && timerOnOff && waypointStop) {
        gaitRefresh();
        waypointStop = false;
      }
      if (distanceWaypoint > 3 && !timerOnOff && !waypointStop) {
        gaitRefresh();
        waypointStop = true;
      }
    }
  }

  if (seePlayer) {
    target = player;
    // Beyond seeRange he already aims at the player, but stopFollow stays as it is, so a sighting
    // from afar does not yet count as a chase.
    if (distance < seeRange) {
      stopFollow = false;
      if (!attackingPlayer) followPlayer();
    }
  } else if (!stopFollow) {
    // Runs once per chase, because stopFollow is set right after it; otherwise a new routine would
    // start each frame.
    stopfollowPlayer();
    stopFollow = true;
    gaitRefresh();
    FollowPlayer = false;
  }

  openDoorAhead();

  if (seePlayer && !PlayerVisible && distance < attackRange) {
    // The target is the player here, since seePlayer set it above. RobotRotatespeed acts as a
    // share of the remaining angle per second, whereas turnToward() gets it as a limit in degrees.
    const nw::Vec3 toward = (target->position() - transform().position()).normalized();
    transform().set_rotation(
        nw::slerp(transform().rotation(), nw::Quat::look_rotation(toward), dt * RobotRotatespeed));
    navComponent->set_stopping_distance(1.6f);
  }

  if (StucktimerOnOff) Stucktimer += dt;
  // Zeroed at once so that one routine starts, not one per frame. The routine zeroes it again
  // after its 10 s wait, so resets with nothing in between come about 50 s apart.
  if (Stucktimer > 40 && !FollowPlayer) {
    Stucktimer = 0;
    start_routine(randomNavAfterAttack(), "randomNavAfterAttack");
  }
}

// Opens a door after the ray has rested on it for 3 s in total. Two seconds at the door, a moment
// with nothing in reach and one more second are enough, while a hit on anything else starts the
// count again.
void AIfollow::openDoorAhead() {
  const float dt = time().delta();
  nw::Transform& eye = yellowRay2->transform();
  auto hit = nw::physics::raycast(world(), eye.position(), eye.forward(), 3.0f);
  if (!hit) return;  // a ray into the open keeps whatever it had counted
  nw::GameObject& door = *hit->game_object;
  // The tag tells both whether the door is closed and which clip opens it; no clip means the thing
  // ahead is not a closed door.
  const char* clip = door.compare_tag("OHdoorClosed") ? "OHdoorOpen" : door.compare_tag("doorClosed") ? "doorOpenR" : nullptr;
  if (!clip) {
    seeClosedDoorTimer = 3;
    return;
  }
  seeClosedDoorTimer -= dt;
  crossFadeUnlessHitting("idle");
  if (seeClosedDoorTimer < 0) {
    // The door's own script notices its clip and updates its tag and collider.
    door.get_component<nw::Animation>()->play(clip);
    if (stopFollow) {
      crossFadeUnlessHitting("idle");
      footsteps().stop();
    }
  }
}

void AIfollow::givePlayerDamage() {
  // The blow's clip starts further out; it only lands this close.
  if (distance < 2.5f) player->get_component<PlayerHealth>()->momHitPlayer();
}

nw::Routine AIfollow::stopAndAttack() {
  co_await nw::wait_seconds(3);
  // Checked after the wait, so of two overlapping calls the later one ends here while the first
  // holds the flag for its 6 s.
  if (stopAndAttackPlayer) co_return;
  turnToward(target->position(), time().delta() * RobotRotatespeed);
  stopAndAttackPlayer = true;
  co_await nw::wait_seconds(6);
  stopAndAttackPlayer = false;
}

void AIfollow::playerStillHiding() {}

void AIfollow::followPlayer() {
  // Makes the switch to the hunting breath happen once per chase; stopfollowPlayer() clears it.
  // The roar has its own flag, which randomNavAfterAttack() clears.
  if (!maniacSeePlayer) {
    maniacSeePlayer = true;
    BreathingSoundHolder->get_component<monsterBreathing>()->Hunting();
    // The roar belongs to the first sight of a chase, not to every sight.
    if (!havePlayedRoar) {
      havePlayedRoar = true;
      screamSoundHolder->get_component<maniacScream>()->maniacSeePlayer();
    }
  }
  footsteps().set_clip(maniacFootstepsFollow);
  navComponent->set_stopping_distance(1.8f);
  // Needed after a blow too, because attackPlayer() sets the speed to 0.
  navComponent->set_speed(followSpeed);
  if (maniacMoving) {
    crossFadeUnlessHitting("Walk");
    body().state("Walk").speed = 1.6f;
  } else {
    crossFadeUnlessHitting("idle");
    footsteps().stop();
  }
  // Lets attackPlayer() start its clip afresh the next time the player is within reach.
  startHittingPlayer = false;
}

void AIfollow::stopfollowPlayer() {
  if (maniacSeePlayer) {
    maniacSeePlayer = false;
    BreathingSoundHolder->get_component<monsterBreathing>()->Walking();
  }
  timerStop = false;
  start_routine(randomNavAfterAttack(), "randomNavAfterAttack");
  FollowPlayer = false;
}

// Called in each frame the player is in reach: the turn goes on every time, but the clip is
// started once, until startHittingPlayer is cleared. He stands still until followPlayer() or a
// return to patrol gives him speed again.
void AIfollow::attackPlayer() {
  turnToward(target->position(), time().delta() * RobotRotatespeed);
  if (!startHittingPlayer) {
    body().stop("walk");
    body().state("attack").speed = 2.5f;
    body().cross_fade("attack");
    startHittingPlayer = true;
  }
  navComponent->set_speed(0);
}

nw::Routine AIfollow::randomNavAfterAttack() {
  havePlayedRoar = false;
  FollowPlayer = false;
  seePlayer = false;
  stopFollow = true;
  pickAnyWaypoint();
  // The flags and the new target apply before this wait, the walking speed after it. If he was
  // striking, he therefore stands where he is until the wait ends or another step sets a speed.
  co_await nw::wait_seconds(10);
  navComponent->set_speed(2);
  gaitRefresh();
  // Until this is cleared, update() does not let the waypoint wait call randomNav().
  attackingPlayer = false;
  Stucktimer = 0;
}

void AIfollow::randomNav() {
  // update() calls this in each frame near the waypoint; the test lets it through only once the 10
  // s are up.
  if (!timerOnOff || timer < 10) return;
  navComponent->set_speed(0);
  gaitRefresh();
  // Only the first seven waypoints: the wait pick never sends him to Nav8 … Nav14.
  number = static_cast<float>(random().range(1, 8));
  newNav();
}

void AIfollow::newNav() {
  navComponent->set_speed(2);
  const int k = static_cast<int>(number);
  // Only a whole number from 1 to 14 changes the target: 3 picks nav3 at index 2, while 0, 15 or
  // 2.5 keep the present one.
  if (k >= 1 && k <= 14 && static_cast<float>(k) == number) target = this->*kNavFields[static_cast<size_t>(k - 1)];
}

nw::Routine AIfollow::afterFollow() {
  co_await nw::wait_seconds(8);
  debug_log("Now Move On!!");
}
