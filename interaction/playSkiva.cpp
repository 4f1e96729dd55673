/*
 * Plays the assigned clip as a one-shot through the AudioSource on the same object.
 */
#include "interaction/playSkiva.h"

NW_REGISTER_SCRIPT(playSkiva)

void playSkiva::describe(nw::Describe& d) {
  d.field("scarySound", scarySound);
  d.op("SkivLjud", &playSkiva::SkivLjud);
}

void playSkiva::SkivLjud() { get_component<nw::AudioSource>()->play_one_shot(scarySound); }
