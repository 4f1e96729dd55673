// The bot's care with the ghost, in the real level: she is put where the
// player is about to look, and he must turn away before she drains much.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/e2e/level_stage.h"

namespace {

using nw::Vec3;

// Puts the ghost `metres` away at `degrees` off the way the player faces.
void place_ghost(e2e::LevelStage& s, float degrees, float metres) {
  nw::Transform& t = s.player()->transform();
  float h = std::atan2(t.forward().x, t.forward().z) + degrees * nw::kDeg2Rad;
  Vec3 at = t.position() + Vec3{std::sin(h), 0, std::cos(h)} * metres;
  nw::GameObject* ghost = s.world().find_any("Vethra");
  at.y = ghost->transform().position().y;
  ghost->transform().set_position(at);
}

TEST(GhostGuard, TurnsAwayFromHerBeforeSheDrainsMuch) {
  // Straight ahead, a little to the side, and at the edge of the view; near and middle distance.
  struct Case {
    float degrees, metres;
  };
  for (Case c : {Case{0, 6}, Case{20, 6}, Case{-35, 6}, Case{10, 14}}) {
    SCOPED_TRACE(std::to_string(c.degrees) + " degrees, " + std::to_string(c.metres) + " m");
    e2e::LevelStage s;
    ASSERT_TRUE(s.ok()) << s.problem();
    s.send_maniac_away();
    place_ghost(s, c.degrees, c.metres);
    s.play(4.0);
    // Seen at all, she drains 30 a second on Easy; a careful player loses a
    // few points, not a third of his health.
    EXPECT_GT(s.health(), 85.0f);
    EXPECT_FALSE(s.level().threats().ghost().in_view && s.level().threats().ghost_matters());
    EXPECT_FALSE(s.journal().of("looked away from the ghost").empty());
  }
}

}  // namespace
