/*
 * Draws one of four fuel can places at start and hands the list and the number to the shared
 * placement helpers.
 */
#include "interaction/RandomDunkPlace.h"

#include "interaction/random_placement.h"

NW_REGISTER_SCRIPT(RandomDunkPlace)

void RandomDunkPlace::describe(nw::Describe& d) {
  d.field("dunkPlace1", dunkPlace1)
      .field("dunkPlace2", dunkPlace2)
      .field("dunkPlace3", dunkPlace3)
      .field("dunkPlace4", dunkPlace4)
      .field("number", number);
}

void RandomDunkPlace::start() {
  // Keep the 4 equal to the length of the list below.
  number = interaction::draw_place(*this, 4);
  interaction::show_candidate({&dunkPlace1, &dunkPlace2, &dunkPlace3, &dunkPlace4}, number);
}
