/*
 * Sets the difficulty flags, loads the level through GameStage and runs it until the player can be
 * found. After that play() drives the bot: each frame renews the hands first and then lets the
 * level player act through them. If the stage fails to start, player_ stays null and ok_ false.
 */
#include "tests/e2e/level_stage.h"

#include "antagonists/AIfollow.h"
#include "antagonists/NPCMovement.h"
#include "game/BetweenScenesValues.h"
#include "platform/nav/components.h"
#include "player/PlayerHealth.h"
#include "tools/bot/world_view.h"

namespace e2e {

namespace {

// The flags outlive every world, as they outlive scenes: set before the level
// loads, as the menu's button sets them.
std::string level_on(Difficulty d) {
  BetweenScenesValues::difficultyEasy = d == Difficulty::Easy;
  BetweenScenesValues::difficultyMedium = d == Difficulty::Medium;
  BetweenScenesValues::difficultyHard = d == Difficulty::Hard;
  return "Scene1";
}

}  // namespace

// level_on runs while stage_'s arguments are worked out, so the flags are set before the world
// boots.
LevelStage::LevelStage(uint64_t seed, Difficulty d)
    : stage_(level_on(d), seed), hands_(stage_.world()),
      level_(hands_, journal_) {
  if (!stage_.ok()) return;
  // The controls show 8 seconds into the level.
  stage_.run(8.5);
  player_ = nwbot::shown_named(stage_.world(), "Player");
  ok_ = player_ != nullptr;
}

LevelStage::~LevelStage() {
  // The flags are static, so a later test in this process would otherwise inherit this difficulty.
  BetweenScenesValues::difficultyEasy = BetweenScenesValues::difficultyMedium = BetweenScenesValues::difficultyHard = false;
}

float LevelStage::health() const {
  auto h = player_ ? player_->get_component<PlayerHealth>() : nw::Ref<PlayerHealth>();
  return h ? h->health : -1;
}

void LevelStage::send_maniac_away() {
  if (nw::GameObject* m = world().find_any("Maniac")) {
    // The script goes off first, so that it cannot steer him back after the warp.
    m->get_component<AIfollow>()->set_enabled(false);
    m->get_component<nw::NavMeshAgent>()->warp({40, -3, 40});
  }
}

void LevelStage::send_ghost_away() {
  if (nw::GameObject* g = world().find_any("Vethra")) {
    g->get_component<NPCMovement>()->set_enabled(false);
    g->transform().set_position({0, -2, 58});
  }
}

void LevelStage::play(double seconds, const std::function<bool()>& until) {
  stage_.run(
      seconds,
      [this](double now) {
        hands_.new_frame();
        level_.frame(world(), now, GameStage::kDt);
      },
      until);
}

}  // namespace e2e
