/*
 * Draws a number from 1 to 4 at the start, keeps it in a described field and activates the object
 * at that position in the list.
 */
#include "interaction/randomSkivLjud.h"

#include "interaction/random_placement.h"

NW_REGISTER_SCRIPT(randomSkivLjud)

void randomSkivLjud::describe(nw::Describe& d) {
  d.field("skivljud1", skivljud1)
      .field("skivljud2", skivljud2)
      .field("skivljud3", skivljud3)
      .field("skivljud4", skivljud4)
      .field("number", number);
}

void randomSkivLjud::start() {
  number = interaction::draw_place(*this, 4);
  interaction::show_candidate({&skivljud1, &skivljud2, &skivljud3, &skivljud4}, number);
}
