// One game played by the bot, headless and in this process: the game's own
// start-up (settings, a fresh preferences folder, the scenes), the bot before
// every frame, and a summary at the end.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/bot/bot.h"

namespace nwbot {

struct RunOptions {
  uint64_t seed = 1;
  BotOptions bot;
  double max_seconds = 1800;      // game-run seconds before the bot gives up
  float dt = 1.0f / 60.0f;
  std::string data_dir;           // empty: the game's own search
  std::string prefs_dir;          // empty: a fresh folder, removed afterwards
  std::vector<std::string> set;   // KEY=VALUE settings
  std::ostream* journal = nullptr;  // every event as it happens
};

struct RunResult {
  Outcome outcome = Outcome::Stuck;
  std::string problem;            // why the game could not start
  double seconds = 0;             // of the run (frames × dt)
  double wall_seconds = 0;
  uint64_t frames = 0;
  std::vector<nlohmann::json> journal;
  nlohmann::json summary() const;
};

RunResult play_one_game(const RunOptions& o);

}  // namespace nwbot
