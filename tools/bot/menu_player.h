// The menu, as a player goes through it: answer the advertising-consent
// question when it is asked, press Play, then the chosen difficulty. Buttons
// are found by what they do when pressed, and pressed by a tap on their middle.
#pragma once

#include <string>

#include "platform/core/core.h"
#include "tools/bot/hands.h"
#include "tools/bot/journal.h"

namespace nwbot {

class MenuPlayer {
 public:
  // `difficulty`: "Easy", "Medium" or "Hard"; `consent`: the answer to give.
  MenuPlayer(Hands& hands, Journal& journal, std::string difficulty, bool consent)
      : hands_(hands), journal_(journal), difficulty_(std::move(difficulty)), consent_(consent) {}

  // One frame in "Menu".
  void frame(nw::World& w, double now);
  bool chose_difficulty() const { return chosen_; }
  bool answered_consent() const { return answered_; }

 private:
  Hands& hands_;
  Journal& journal_;
  std::string difficulty_;
  bool consent_;
  bool chosen_ = false, answered_ = false;
  double next_ = 0;
};

}  // namespace nwbot
