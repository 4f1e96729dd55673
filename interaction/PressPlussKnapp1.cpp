/*
 * Registers the script and describes ten separate digit fields, number0 to number9, each under its
 * own name.
 */
#include "interaction/PressPlussKnapp1.h"

NW_REGISTER_SCRIPT(PressPlussKnapp1)

void PressPlussKnapp1::describe(nw::Describe& d) {
  d.field("number0", number0);
  d.field("number1", number1);
  d.field("number2", number2);
  d.field("number3", number3);
  d.field("number4", number4);
  d.field("number5", number5);
  d.field("number6", number6);
  d.field("number7", number7);
  d.field("number8", number8);
  d.field("number9", number9);
}
