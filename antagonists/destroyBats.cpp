#include "antagonists/destroyBats.h"

NW_REGISTER_SCRIPT(destroyBats)

void destroyBats::describe(nw::Describe& d) { d.op("DisableBats", &destroyBats::DisableBats); }

void destroyBats::on_enable() { start_routine(DisableBats(), "DisableBats"); }

nw::Routine destroyBats::DisableBats() {
  co_await nw::wait_seconds(2);
  // Hidden, not removed: the scene may show the bats again.
  game_object().set_active(false);
}
