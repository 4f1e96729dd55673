/*
 * Casts one ray of 20 units on each update and acts on the object it hits, so a wall in front of
 * the player hides him from the eye.
 */
#include "antagonists/EnemyEye.h"

#include "antagonists/AIfollow.h"
#include "platform/physics/components.h"

NW_REGISTER_SCRIPT(EnemyEye)

namespace {
constexpr float kSightLength = 20;
}

void EnemyEye::describe(nw::Describe& d) { d.field("seePlayerAlarm", seePlayerAlarm).field("robotIsDead", robotIsDead); }

void EnemyEye::update() {
  auto hit = nw::physics::raycast(world(), transform().position(), transform().forward(), kSightLength);
  if (hit && hit->game_object->compare_tag("Player") && !robotIsDead)
    seePlayerAlarm->get_component<AIfollow>()->seePlayer = true;
}
