// The mechanism every hinged door, wardrobe, cabinet and locker door shares.
// A door never handles touches: it watches its own clip animation. When the
// opening (or closing) clip starts, whoever started it, the door takes its tag
// away so that nothing acts on it while it swings, and after its re-arm time
// gives it the tag of its new state. That tag cycle is what makes a door answer
// one tap at a time, and never while it moves.
//
// Each door script owns one HingedDoor and describes itself with data: the
// clips, the tags, the re-arm times and whether the collider is off while the
// door swings. The scripts keep their own names, fields and routine names.
#pragma once

#include "platform/core/core.h"

namespace interaction {

struct DoorSwing {
  const char* clip;           // the clip whose start is this swing
  const char* routine;        // name of the re-arm routine; nullptr: none
  float rearm_seconds = 1.0f; // game time before the door is ready again
  const char* ready_tag;      // tag once ready again
  bool untag = true;          // the tag is "Untagged" while the door swings
};

class HingedDoor {
 public:
  // `open_flag` is the script's own open field; `collider_off` says whether
  // the door's collider is off while it swings (a tap then passes through).
  HingedDoor(nw::Behaviour& owner, bool& open_flag, bool collider_off)
      : owner_(owner), open_(open_flag), collider_off_(collider_off) {}

  // With the door closed and the swing's clip playing: marks it open, untags
  // it, switches the collider off and starts the re-arm routine. True if so.
  bool open_step(const DoorSwing& s);
  // With the door open and the swing's clip playing: the same, marking it closed.
  bool close_step(const DoorSwing& s);

  // The re-arm routine: after the swing's wait, the ready tag (and the
  // collider back on, for doors that switch it off).
  nw::Routine rearm(DoorSwing s);

  bool clip_playing(const char* clip) const;

 private:
  void begin_swing(const DoorSwing& s);

  nw::Behaviour& owner_;
  bool& open_;
  bool collider_off_;
};

// The door's collider on or off; a door without one ends the step.
void set_door_collider(nw::GameObject& door, bool on);

}  // namespace interaction
