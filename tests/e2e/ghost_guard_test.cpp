// The bot's care with the ghost, in the real level: she is put where the
// player is about to look, and he must turn away before she drains much.
#include <gtest/gtest.h>

#include <cmath>

#include "antagonists/AIfollow.h"
#include "antagonists/NPCMovement.h"
#include "platform/nav/components.h"
#include "player/PlayerHealth.h"
#include "tests/e2e/game_stage.h"
#include "tools/bot/hands.h"
#include "tools/bot/journal.h"
#include "tools/bot/level_player.h"
#include "tools/bot/world_view.h"

namespace {

using nw::Vec3;

// The level with its controls up and the maniac sent far off, so only the ghost matters.
struct GhostStage {
  e2e::GameStage stage{"Scene1", 3};
  nw::GameObject* player = nullptr;
  NPCMovement* ghost = nullptr;
  PlayerHealth* health = nullptr;

  GhostStage() {
    if (!stage.ok()) return;
    stage.run(9.0);
    nw::World& w = stage.world();
    player = nwbot::shown_named(w, "Player");
    if (nw::GameObject* m = w.find_any("Maniac")) {
      m->get_component<AIfollow>()->set_enabled(false);
      m->get_component<nw::NavMeshAgent>()->warp({40, -3, 40});
    }
    if (nw::GameObject* g = w.find_any("Vethra")) ghost = g->get_component<NPCMovement>().get();
    if (player) health = player->get_component<PlayerHealth>().get();
  }
  // Puts her `metres` away at `degrees` off the way the player faces.
  void place_ghost(float degrees, float metres) {
    nw::Transform& t = player->transform();
    float h = std::atan2(t.forward().x, t.forward().z) + degrees * nw::kDeg2Rad;
    Vec3 at = t.position() + Vec3{std::sin(h), 0, std::cos(h)} * metres;
    at.y = ghost->transform().position().y;
    ghost->transform().set_position(at);
  }
};

TEST(GhostGuard, TurnsAwayFromHerBeforeSheDrainsMuch) {
  // Straight ahead, a little to the side, and at the edge of the view.
  for (float degrees : {0.0f, 20.0f, -35.0f}) {
    SCOPED_TRACE(degrees);
    GhostStage s;
    ASSERT_TRUE(s.stage.ok()) << s.stage.problem();
    ASSERT_TRUE(s.player && s.ghost && s.health);
    nw::World& w = s.stage.world();
    nwbot::Journal journal;
    nwbot::Hands hands(w);
    nwbot::LevelPlayer level(hands, journal);
    s.place_ghost(degrees, 6.0f);
    s.stage.run(4.0, [&](double now) {
      hands.new_frame();
      level.frame(w, now, e2e::GameStage::kDt);
    });
    // Seen at all, she drains 30 a second on Easy's scene values; a careful
    // player loses a few points, not a third of his health.
    EXPECT_GT(s.health->health, 85.0f);
    EXPECT_FALSE(level.threats().ghost().in_view && level.threats().ghost_matters());
    EXPECT_FALSE(journal.of("looked away from the ghost").empty());
  }
}

}  // namespace
