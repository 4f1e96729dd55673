// The ways a game is lost, played as a player would lose them: on Hard, a
// player who stands and looks at the ghost dies and is taken back to the
// menu through the advert; a player the maniac catches loses health blow by
// blow.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "antagonists/AIfollow.h"
#include "antagonists/NPCMovement.h"
#include "platform/ads/ads_service.h"
#include "platform/nav/components.h"
#include "player/PlayerHealth.h"
#include "tests/e2e/game_stage.h"
#include "tests/e2e/level_stage.h"
#include "tools/bot/hands.h"
#include "tools/bot/journal.h"
#include "tools/bot/menu_player.h"
#include "tools/bot/threats.h"
#include "tools/bot/walker.h"
#include "tools/bot/world_view.h"

namespace {

using nw::Vec3;

TEST(LosingPaths, StaringAtTheGhostOnHardKillsAndTheAdvertLeadsBackToTheMenu) {
  // From the menu, as a player comes: consent, Play, Hard.
  e2e::GameStage s;
  ASSERT_TRUE(s.ok()) << s.problem();
  nw::World& w = s.world();
  nwbot::Journal journal;
  nwbot::Hands hands(w);
  nwbot::MenuPlayer menu(hands, journal, "Hard", true);
  s.run(
      10.0, [&](double now) { hands.new_frame(), menu.frame(w, now); },
      [&] { return w.active_scene_name() == "Scene1"; });
  ASSERT_EQ(w.active_scene_name(), "Scene1") << "the menu did not start the level";
  ASSERT_TRUE(menu.chose_difficulty());
  // The maniac is sent off: this death is the ghost's alone.
  s.run(1.0);
  if (nw::GameObject* m = w.find_any("Maniac")) {
    m->get_component<AIfollow>()->set_enabled(false);
    m->get_component<nw::NavMeshAgent>()->warp({40, -3, 40});
  }
  nw::GameObject* player = nwbot::shown_named(w, "Player");
  ASSERT_NE(player, nullptr);
  PlayerHealth* health = player->get_component<PlayerHealth>().get();
  NPCMovement* ghost = w.find_any("Vethra")->get_component<NPCMovement>().get();
  EXPECT_FLOAT_EQ(ghost->killTimeShortDist, 100.0f);  // Hard's drain

  // The player stands still and, once she has come, looks at her and keeps looking.
  nwbot::Threats threats;
  bool saw_her = false, died = false, advert = false;
  double died_at = -1;
  s.run(
      120.0,
      [&](double now) {
        hands.new_frame();
        threats.observe(w, e2e::GameStage::kDt);
        if (health->playerIsDead) {
          if (!died) died_at = now;
          died = true;
          hands.lift_all();
        } else if (threats.ghost().present && threats.ghost().distance < threats.ghost().reach) {
          saw_her = saw_her || threats.ghost().draining;
          nwbot::Walker::face(w, hands, threats, threats.ghost().eyes, 3.0f, false);
        }
        if (auto* ads = w.system<nw::AdsService>(); ads && ads->covers_screen()) {
          advert = advert || ads->card().kind == nw::AdCardKind::Advert;
        }
      },
      [&] { return w.active_scene_name() == "Menu"; });
  EXPECT_TRUE(saw_her) << "she never drained the player";
  ASSERT_TRUE(died) << "the player did not die; health " << health->health;
  EXPECT_TRUE(advert) << "no advert card was shown on the way back";
  EXPECT_EQ(w.active_scene_name(), "Menu");
  // The death sequence takes 9 seconds to call the advert, which stays up a few seconds.
  EXPECT_GT(s.now() - died_at, 9.0);
  EXPECT_LT(s.now() - died_at, 25.0);
}

TEST(LosingPaths, ThePlayerTheManiacCatchesLosesHealthBlowByBlow) {
  // Medium: each blow takes 25, so the steps are plain to see.
  e2e::LevelStage s(5, e2e::Difficulty::Medium);
  ASSERT_TRUE(s.ok()) << s.problem();
  s.send_ghost_away();
  nw::World& w = s.world();
  PlayerHealth* health = s.player()->get_component<PlayerHealth>().get();
  ASSERT_FLOAT_EQ(health->Mom_Damage, 25.0f);
  // The maniac set down a few steps in front of the player, having seen him
  // (as his eye does when its ray meets the player).
  nw::GameObject* maniac = w.find_any("Maniac");
  nw::Transform& me = s.player()->transform();
  Vec3 fwd = nwbot::flat(me.forward()).normalized();
  maniac->get_component<nw::NavMeshAgent>()->warp(me.position() + fwd * 6.0f);
  maniac->transform().look_at(me.position());
  AIfollow* ai = maniac->get_component<AIfollow>().get();
  ai->seePlayer = true;
  ai->playerVisibleTimer = 10;

  // He stops to swing as soon as he is within 4 m, and his blow reaches 2.5:
  // the player who is caught is the one who walks up to him, and stays.
  nwbot::Hands hands(w);
  nwbot::Threats threats;
  std::vector<float> seen{health->health};
  float nearest_at_blow = 0;
  s.stage().run(
      40.0,
      [&](double) {
        hands.new_frame();
        threats.observe(w, e2e::GameStage::kDt);
        Vec3 him = maniac->transform().position();
        float d = nwbot::flat_distance(him, me.position());
        bool faced = nwbot::Walker::face(w, hands, threats, him + Vec3{0, 1.5f, 0}, 10.0f, false);
        if (d > 1.8f && faced) hands.push_stick({0, 1});
        else hands.lift_stick();
        float h = health->health;
        if (h < seen.back() - 0.01f) {
          seen.push_back(h);
          nearest_at_blow = std::max(nearest_at_blow, d);
        }
      },
      [&] { return health->playerIsDead; });
  ASSERT_GE(seen.size(), 3u) << "fewer than two blows landed";
  for (size_t i = 1; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    // Each loss is one blow of the difficulty's damage (the last may take health below 0).
    EXPECT_NEAR(seen[i - 1] - seen[i], 25.0f, 0.01f);
  }
  // Blows land only within 2.5 of him.
  EXPECT_LT(nearest_at_blow, 2.6f);
  // Four blows from full health: dead.
  EXPECT_TRUE(health->playerIsDead);
}

}  // namespace
