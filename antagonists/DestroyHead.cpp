#include "antagonists/DestroyHead.h"

NW_REGISTER_SCRIPT(DestroyHead)

void DestroyHead::describe(nw::Describe& d) { d.field("head", head); }

// Counted from the first showing of this object, not from the trigger that revealed it.
void DestroyHead::start() { start_routine(removeAfterDelay(), "Start"); }

nw::Routine DestroyHead::removeAfterDelay() {
  co_await nw::wait_seconds(4);
  world().destroy(*head);
}
