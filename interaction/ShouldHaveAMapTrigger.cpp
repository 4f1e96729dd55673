#include "interaction/ShouldHaveAMapTrigger.h"

#include "game/TextInactivate.h"
#include "platform/physics/components.h"

NW_REGISTER_SCRIPT(ShouldHaveAMapTrigger)

void ShouldHaveAMapTrigger::describe(nw::Describe& d) { d.field("text", text); }

void ShouldHaveAMapTrigger::on_trigger_enter(nw::Collider& other) {
  if (!other.game_object().compare_tag("Player")) return;
  TextInactivate::show(*text);
  // Gone with its volume, so the hint is given once.
  world().destroy(game_object());
}
