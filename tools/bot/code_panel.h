// The lock box's code panel, worked as a player works it: read the four
// digits it shows and press the plus or minus button of the first wrong one,
// one press at a time, until it shows the code heard on the record.
#pragma once

#include <array>

#include "platform/core/core.h"
#include "tools/bot/hands.h"
#include "tools/bot/world_view.h"

namespace nwbot {

class CodePanel {
 public:
  // The shown code panel (the object with the digits' script), or null.
  nw::GameObject* shown(nw::World& w) { return panel_.shown(w); }
  // The four digits the panel shows.
  static std::array<int, 4> digits(nw::GameObject& panel);

  enum class Result { Working, Set, Failed };
  // One frame: a press every few frames while a digit is wrong; Set once all
  // four show the code; Failed when a needed button is not on the screen.
  Result step(nw::World& w, Hands& hands, const std::array<int, 4>& code, uint64_t frame);
  // Presses the panel's close button; false when there is none on the screen.
  static bool close(nw::World& w, Hands& hands);
  int presses() const { return presses_; }

 private:
  Finder panel_{"LockBoxCodeHolder"};
  uint64_t next_frame_ = 0;
  int presses_ = 0;
};

}  // namespace nwbot
