// Going to a thing in the level and tapping it, as a player does: walk until
// it is within arm's reach (the taps reach 4 units from the camera), turn to
// it, and tap where it shows on the screen. What the finger would hit is
// checked first: a closed door in front is opened, a wall means another
// place to stand, and a locked container in front (the metal box, the lock
// box) is reported so the plan can open it first.
#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "tools/bot/door_opener.h"
#include "tools/bot/hands.h"
#include "tools/bot/threats.h"
#include "tools/bot/walker.h"

namespace nwbot {

class Reach {
 public:
  explicit Reach(WalkGrid& grid) : walker_(grid) {}

  enum class Result { Working, Tapped, Blocked, Failed };

  // Starts over with a new thing to tap; `stand` (when given) must also take
  // the eyes' position of the place to tap it from.
  void begin(nw::GameObject& target, double now, Walker::Accept stand = nullptr);
  // One frame of the approach; Tapped once the tap has been made (the caller
  // checks that it did what it should), Blocked with `blocker()` when a locked
  // container is in front, Failed when the thing cannot be reached.
  Result step(nw::World& w, Hands& hands, Threats& threats, double now);
  nw::GameObject* target() const { return target_.get(); }
  nw::GameObject* blocker() const { return blocker_.get(); }
  const std::string& why() const { return why_; }
  // Walks on, used while the caller has something else to do.
  Walker& walker() { return walker_; }

  // What a tap at the screen's point of `point` would hit now (the tap
  // dispatchers' ray: 4 units, the layers taps see).
  static nw::GameObject* tap_would_hit(nw::World& w, nw::Vec3 point);

 private:
  enum class Phase { Walk, Aim, Opening, Settle };
  // Another place to stand: the one tried is left out from now on.
  bool try_elsewhere(nw::Vec3 tried);
  Result fail(const std::string& why);

  nw::Ref<nw::GameObject> target_;
  nw::Ref<nw::GameObject> blocker_;
  Walker walker_;
  DoorOpener opener_;
  Phase phase_ = Phase::Walk;
  double started_ = 0, phase_since_ = 0;
  std::vector<nw::Vec3> tried_;
  Walker::Accept stand_;
  std::string why_;
};

}  // namespace nwbot
