/*
 * Draws a key placement at start; number is overwritten here, so a value set beforehand does not
 * decide the place.
 */
#include "interaction/RandomKeyPlace.h"

#include "interaction/random_placement.h"

NW_REGISTER_SCRIPT(RandomKeyPlace)

void RandomKeyPlace::describe(nw::Describe& d) {
  d.field("keyPlace1", keyPlace1)
      .field("keyPlace2", keyPlace2)
      .field("keyPlace3", keyPlace3)
      .field("number", number);
}

void RandomKeyPlace::start() {
  // The 3 must match the candidates listed below.
  number = interaction::draw_place(*this, 3);
  interaction::show_candidate({&keyPlace1, &keyPlace2, &keyPlace3}, number);
}
