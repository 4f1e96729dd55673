/*
 * Swaps the network-problem panel for the one-more-chance panel when update finds a touch.
 */
#include "ui/PressOkNetworkProblemButton.h"

#include "platform/input/input.h"

NW_REGISTER_SCRIPT(PressOkNetworkProblemButton)

void PressOkNetworkProblemButton::describe(nw::Describe& d) {
  d.field("networkProblemMenu", networkProblemMenu).field("OneMoreChanceMenu", OneMoreChanceMenu);
}

void PressOkNetworkProblemButton::update() {
  int touches = nw::input(world()).touch_count();
  // Each pass sets the same two states, so extra touches ask for nothing new.
  for (int i = 0; i < touches; ++i) {
    networkProblemMenu->set_active(false);
    OneMoreChanceMenu->set_active(true);
  }
}
