/*
 * Plays the thud through the box's own audio source when it enters a collider tagged as terrain.
 */
#include "interaction/boxFall.h"

#include "platform/physics/components.h"

NW_REGISTER_SCRIPT(boxFall)

void boxFall::describe(nw::Describe& d) { d.field("boxLjud", boxLjud); }

void boxFall::on_trigger_enter(nw::Collider& other) {
  if (other.game_object().compare_tag("Terrain")) get_component<nw::AudioSource>()->play_one_shot(boxLjud);
}
