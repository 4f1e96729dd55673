#include "antagonists/selfDestructMomFly.h"

NW_REGISTER_SCRIPT(selfDestructMomFly)

void selfDestructMomFly::describe(nw::Describe& d) { d.field("head", head); }

// Counted from the first showing of this object, not from the trigger that revealed it.
void selfDestructMomFly::start() { start_routine(removeAfterDelay(), "Start"); }

nw::Routine selfDestructMomFly::removeAfterDelay() {
  co_await nw::wait_seconds(4);
  world().destroy(*head);
}
