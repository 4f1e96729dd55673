/*
 * Turns a clip seen playing into one state change of the door. The step methods flip the script's
 * open field through a reference, begin_swing takes the door out of use, and rearm brings it back.
 */
#include "interaction/HingedDoor.h"

#include "platform/anim/animation.h"
#include "platform/physics/components.h"

namespace interaction {

void set_door_collider(nw::GameObject& door, bool on) { door.get_component<nw::Collider>()->set_enabled(on); }

bool HingedDoor::clip_playing(const char* clip) const {
  return owner_.get_component<nw::Animation>()->is_playing(clip);
}

bool HingedDoor::open_step(const DoorSwing& s) {
  // The clip goes on playing in later frames; the flag, already flipped, keeps them from starting
  // the same swing again.
  if (open_ || !clip_playing(s.clip)) return false;
  open_ = true;
  begin_swing(s);
  return true;
}

bool HingedDoor::close_step(const DoorSwing& s) {
  if (!open_ || !clip_playing(s.clip)) return false;
  open_ = false;
  begin_swing(s);
  return true;
}

void HingedDoor::begin_swing(const DoorSwing& s) {
  if (s.untag) owner_.game_object().set_tag("Untagged");
  if (collider_off_) set_door_collider(owner_.game_object(), false);
  if (s.routine) owner_.start_routine(rearm(s), s.routine);
}

// The swing is taken by value because the routine outlives the call that made it.
nw::Routine HingedDoor::rearm(DoorSwing s) {
  co_await nw::wait_seconds(s.rearm_seconds);
  owner_.game_object().set_tag(s.ready_tag);
  if (collider_off_) set_door_collider(owner_.game_object(), true);
}

}  // namespace interaction
