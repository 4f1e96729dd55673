/*
 * Plays a random clip chosen by the ground flags, and starts or stops the head bob. step raises
 * isWalking, which walk needs before it will start the bob; stopwalk stops the audio source and
 * the bob together.
 */
#include "player/Footsteps.h"

NW_REGISTER_SCRIPT(Footsteps)

namespace {
constexpr const char* kHeadBob = "HeadBobAnimation";
}

void Footsteps::describe(nw::Describe& d) {
  d.field("footstepSand", footstepSand).field("footstepWood", footstepWood);
  d.field("footstepConcrete", footstepConcrete).field("walkAudioSpeed", walkAudioSpeed);
  d.field("isWalking", isWalking).field("sandWalk", sandWalk).field("woodWalk", woodWalk);
  d.field("concreteWalk", concreteWalk).field("headBob", headBob);
  d.field("walkingSand", walkingSand).field("walkingWood", walkingWood).field("walkingConcrete", walkingConcrete);
  d.op("step", &Footsteps::step);
  d.op("walk", &Footsteps::walk);
  d.op("stopwalk", &Footsteps::stopwalk);
}

void Footsteps::step() {
  isWalking = true;
  // Tested in the order concrete, wood, sand, so with concreteWalk and sandWalk both set the
  // concrete clips win. With no flag set the pointer is null.
  const ClipList* list = concreteWalk ? &footstepConcrete : woodWalk ? &footstepWood : sandWalk ? &footstepSand : nullptr;
  // Before the first ground probe, or on a ground kind without clips, the step is silent.
  if (!list || list->empty()) return;
  const auto& clip = (*list)[static_cast<size_t>(random().range(0, static_cast<int>(list->size())))];
  get_component<nw::AudioSource>()->play_one_shot(clip, 1.0f);
}

void Footsteps::walk() {
  if (isWalking) headBob->get_component<nw::Animation>()->play(kHeadBob);
}

void Footsteps::stopwalk() {
  get_component<nw::AudioSource>()->stop();
  headBob->get_component<nw::Animation>()->stop(kHeadBob);
}
