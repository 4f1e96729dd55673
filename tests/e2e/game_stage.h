// The real game in this process for a test: settings, a fresh preferences
// folder, the shipped scenes, and frames stepped with the headless frame time;
// something (a bot, a test's own fingers) may act before every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/core.h"

namespace e2e {

class GameStage {
 public:
  // Starts the game at `scene` ("" for build index 0, the menu).
  explicit GameStage(const std::string& scene = "", uint64_t seed = 1);
  ~GameStage();
  GameStage(const GameStage&) = delete;
  GameStage& operator=(const GameStage&) = delete;

  bool ok() const { return ok_; }
  const std::string& problem() const { return problem_; }
  nw::World& world() { return world_; }
  double now() const { return now_; }
  static constexpr float kDt = 1.0f / 60.0f;

  // Runs frames for `seconds`, calling `before` (with the run's clock) before
  // each; stops early once `until` (when given) holds.
  void run(double seconds, const std::function<void(double)>& before = {}, const std::function<bool()>& until = {});

 private:
  nw::World world_;
  std::string prefs_;
  bool ok_ = false;
  std::string problem_;
  double now_ = 0;
  uint64_t frames_ = 0;
};

}  // namespace e2e
