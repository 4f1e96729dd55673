// The whole game, start to finish, from the menu through the level and back:
// the menu player until a difficulty is chosen, the level player in "Scene1",
// and then sitting through the ending and the advert until "Menu" is back.
// Call `before_frame` before every frame; it acts only through touches.
#pragma once

#include <memory>
#include <string>

#include "platform/core/core.h"
#include "tools/bot/hands.h"
#include "tools/bot/journal.h"
#include "tools/bot/level_player.h"
#include "tools/bot/menu_player.h"

namespace nwbot {

struct BotOptions {
  std::string difficulty = "Easy";
  bool consent = true;
  // A "where" event every this many seconds of play (0: none), for following a game.
  double trace_every = 0;
};

enum class Outcome { Playing, Won, Died, Stuck };
const char* outcome_name(Outcome o);

class Bot {
 public:
  Bot(nw::World& w, Journal& journal, BotOptions options = {});

  // `now`: seconds since the run began; `dt`: the frame time to come.
  void before_frame(double now, double dt);
  Outcome outcome() const { return outcome_; }
  // Marks the run as lost for taking too long (the caller's limit).
  void give_up(double now, const std::string& why);

  const LevelPlayer& level() const { return level_; }
  bool advert_seen() const { return advert_seen_; }
  double level_started() const { return level_started_; }
  double level_left() const { return level_left_; }

 private:
  nw::World& w_;
  Journal& journal_;
  BotOptions options_;
  Hands hands_;
  MenuPlayer menu_;
  LevelPlayer level_;
  Outcome outcome_ = Outcome::Playing;
  std::string scene_;
  bool advert_up_ = false, advert_seen_ = false;
  double level_started_ = -1, level_left_ = -1;
};

}  // namespace nwbot
