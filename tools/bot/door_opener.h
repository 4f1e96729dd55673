// Opening a door that stands in the way: step up to it, turn to it and tap
// where it shows, then give it a moment to swing (a door has no tag and no
// collider while it moves, then the tag of its new state).
#pragma once

#include "platform/core/core.h"
#include "tools/bot/hands.h"
#include "tools/bot/threats.h"
#include "tools/bot/walker.h"

namespace nwbot {

// Things that open with one tap and may hide what lies behind them.
bool is_opener(const nw::GameObject& o);

class DoorOpener {
 public:
  void begin(nw::GameObject& door, double now);
  bool busy() const { return busy_; }
  // One frame; false once the door has been opened (or there was no opening it).
  bool step(nw::World& w, Hands& hands, Threats& threats, Walker& walker, double now);
  int taps() const { return taps_; }
  void cancel() { busy_ = false; }

 private:
  nw::Ref<nw::GameObject> door_;
  bool busy_ = false;
  double since_ = 0, tapped_ = -1;
  int taps_ = 0;
};

}  // namespace nwbot
