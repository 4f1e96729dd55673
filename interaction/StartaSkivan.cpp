/*
 * Asks for the record to be played on each touch, provided the generator is running. Both flags
 * sit on the player's OpenDoor: generatorOn is read, skivspelareOn is set. Without power the
 * button sound and the notice answer instead.
 */
#include "interaction/StartaSkivan.h"

#include "audio/soundEffects.h"
#include "game/TextInactivate.h"
#include "interaction/OpenDoor.h"
#include "platform/input/input.h"

NW_REGISTER_SCRIPT(StartaSkivan)

void StartaSkivan::describe(nw::Describe& d) {
  d.field("text", text).field("generatorActive", generatorActive).field("soundholder", soundholder);
}

void StartaSkivan::update() {
  int touches = nw::input(world()).touch_count();
  for (int i = 0; i < touches; ++i) {
    OpenDoor& player = *generatorActive->get_component<OpenDoor>();
    if (player.generatorOn) {
      // A request only; OpenDoor starts the play at the end of its frame.
      player.skivspelareOn = true;
    } else {
      soundholder->get_component<soundEffects>()->skivspelarknapp();
      TextInactivate::show(*text);
    }
  }
}
