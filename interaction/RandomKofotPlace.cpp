/*
 * Picks the crowbar's place at start by drawing a number and passing it on with the three
 * candidates.
 */
#include "interaction/RandomKofotPlace.h"

#include "interaction/random_placement.h"

NW_REGISTER_SCRIPT(RandomKofotPlace)

void RandomKofotPlace::describe(nw::Describe& d) {
  d.field("kofotPlace1", kofotPlace1)
      .field("kofotPlace2", kofotPlace2)
      .field("kofotPlace3", kofotPlace3)
      .field("number", number);
}

void RandomKofotPlace::start() {
  // Adding a place means raising this 3 and extending the list together.
  number = interaction::draw_place(*this, 3);
  interaction::show_candidate({&kofotPlace1, &kofotPlace2, &kofotPlace3}, number);
}
