/*
 * Plays the start-up clip and schedules the running sound behind it.
 */
#include "interaction/generatorSound.h"

NW_REGISTER_SCRIPT(generatorSound)

void generatorSound::describe(nw::Describe& d) {
  d.field("generatorStart", generatorStart).field("generatorRun", generatorRun);
  d.op("startGen", &generatorSound::startGen).op("runGen", &generatorSound::runGen).op("genTimer", &generatorSound::genTimer);
}

void generatorSound::startGen() {
  get_component<nw::AudioSource>()->play_one_shot(generatorStart);
  start_routine(genTimer(), "genTimer");
}

// Started by startGen as a routine, so the two seconds pass without holding up the caller.
nw::Routine generatorSound::genTimer() {
  co_await nw::wait_seconds(2);
  runGen();
}

void generatorSound::runGen() { get_component<nw::AudioSource>()->play(); }
