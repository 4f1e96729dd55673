// The level "Scene1" as the menu leaves it on a difficulty, up to the moment
// its controls show, with the bot's pieces ready to play it; the antagonists
// can be sent away so that one skill is tested at a time.
#pragma once

#include <string>

#include "platform/core/core.h"
#include "tests/e2e/game_stage.h"
#include "tools/bot/hands.h"
#include "tools/bot/journal.h"
#include "tools/bot/level_player.h"

namespace e2e {

enum class Difficulty { Easy, Medium, Hard };

class LevelStage {
 public:
  explicit LevelStage(uint64_t seed = 3, Difficulty d = Difficulty::Easy);
  ~LevelStage();

  bool ok() const { return ok_; }
  const std::string& problem() const { return stage_.problem(); }
  nw::World& world() { return stage_.world(); }
  GameStage& stage() { return stage_; }
  nw::GameObject* player() { return player_; }
  float health() const;

  // The maniac and the ghost out of the way, their scripts off.
  void send_maniac_away();
  void send_ghost_away();

  // Runs the bot's level player for `seconds` (or until `until` holds).
  void play(double seconds, const std::function<bool()>& until = {});
  nwbot::LevelPlayer& level() { return level_; }
  nwbot::Hands& hands() { return hands_; }
  const nwbot::Journal& journal() const { return journal_; }

 private:
  GameStage stage_;
  nwbot::Journal journal_;
  nwbot::Hands hands_;
  nwbot::LevelPlayer level_;
  nw::GameObject* player_ = nullptr;
  bool ok_ = false;
};

}  // namespace e2e
