// The bot's skills one at a time in the real level, with the antagonists sent
// away: reaching a thing behind a closed door and tapping it, setting the
// heard code on the lock box's panel with its buttons, getting down into the
// cellar once the box and the hatch are out of the way, and running from the
// maniac in the open.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "antagonists/AIfollow.h"
#include "interaction/CountKeys.h"
#include "interaction/LockBoxCodeHolder.h"
#include "interaction/randomSkivLjud.h"
#include "platform/nav/components.h"
#include "player/PlayerHealth.h"
#include "tests/e2e/level_stage.h"
#include "tools/bot/code_panel.h"
#include "tools/bot/reach.h"
#include "tools/bot/world_view.h"

namespace {

using nw::Vec3;

// The keys counted (the counter's object may be hidden).
int keys(nw::World& w) {
  for (nw::GameObject* o : w.objects())
    if (auto c = o->get_component<CountKeys>()) return c->keys;
  return -1;
}

// The key candidate `name` of the placement `place`, shown in place of the one drawn; every other key hidden.
nw::GameObject* only_key(nw::World& w, const std::string& place, const std::string& name) {
  nw::GameObject* key = nullptr;
  for (nw::GameObject* o : w.objects())
    if (o->compare_tag("kistKey")) {
      nw::Transform* up = o->transform().parent();
      if (o->name() == name && up && up->game_object().name() == place) key = o;
      o->set_active(false);
    }
  if (key) key->set_active(true);
  return key;
}

TEST(BotSkills, ReachesAKeyBehindTheFrontDoorAndTapsIt) {
  e2e::LevelStage s;
  ASSERT_TRUE(s.ok()) << s.problem();
  s.send_maniac_away();
  s.send_ghost_away();
  nw::World& w = s.world();
  // The key on the hall drawers: up the porch, through the closed front door.
  nw::GameObject* key = only_key(w, "KeyPlace6", "Key1");
  ASSERT_NE(key, nullptr);
  nw::GameObject* front = w.find_any("Farmhouse/FrontDoorFrame/FrontDoor");
  ASSERT_NE(front, nullptr);
  ASSERT_EQ(front->tag(), "doorClosed");

  nwbot::WalkGrid grid;
  nwbot::Reach reach(grid);
  reach.begin(*key, s.stage().now());
  nwbot::Threats threats;
  nwbot::Reach::Result last = nwbot::Reach::Result::Working;
  s.stage().run(
      90.0,
      [&](double now) {
        s.hands().new_frame();
        threats.observe(w, e2e::GameStage::kDt);
        if (last != nwbot::Reach::Result::Failed) last = reach.step(w, s.hands(), threats, now);
      },
      [&] { return keys(w) == 1 || last == nwbot::Reach::Result::Failed; });
  EXPECT_EQ(keys(w), 1) << "the key was not taken: " << reach.why();
  EXPECT_NE(front->tag(), "doorClosed") << "the front door was never opened";
}

TEST(BotSkills, SetsTheHeardCodeOnTheLockBoxPanelWithItsButtons) {
  e2e::LevelStage s(7);
  ASSERT_TRUE(s.ok()) << s.problem();
  s.send_maniac_away();
  s.send_ghost_away();
  nw::World& w = s.world();
  // The recording the level chose, and the code it speaks.
  randomSkivLjud* record = nullptr;
  for (nw::GameObject* o : w.objects())
    if (auto r = o->get_component<randomSkivLjud>()) record = r.get();
  ASSERT_TRUE(record && record->number >= 1 && record->number <= 4);
  std::ifstream in("assets/sounds/recordings.json");
  nlohmann::json list = nlohmann::json::parse(in);
  std::array<int, 4> code{};
  for (const auto& r : list["recordings"])
    if (r["number"] == record->number)
      for (int i = 0; i < 4; ++i) code[static_cast<size_t>(i)] = r["code"][static_cast<size_t>(i)];
  // The panel open, as a tap on the lock box leaves it: shown, the game paused.
  nw::GameObject* panel = nullptr;
  for (nw::GameObject* o : w.objects())
    if (o->get_component<LockBoxCodeHolder>()) panel = o;
  ASSERT_NE(panel, nullptr);
  LockBoxCodeHolder* holder = panel->get_component<LockBoxCodeHolder>().get();
  panel->set_active(true);
  w.time().set_scale(0);

  nwbot::CodePanel bot_panel;
  uint64_t frame = 0;
  nwbot::CodePanel::Result r = nwbot::CodePanel::Result::Working;
  s.stage().run(
      20.0, [&](double) { s.hands().new_frame(), r = bot_panel.step(w, s.hands(), code, ++frame); },
      [&] { return r != nwbot::CodePanel::Result::Working; });
  ASSERT_EQ(r, nwbot::CodePanel::Result::Set);
  EXPECT_EQ(nwbot::CodePanel::digits(*panel), code);
  // No digit takes more than five presses, whichever way round.
  EXPECT_LE(bot_panel.presses(), 20);
  // The right code runs the game again; the box opens 0.3 s later and the panel goes.
  s.stage().run(1.0);
  EXPECT_TRUE(holder->NoMoreCode);
  EXPECT_TRUE(holder->boxOpen);
  EXPECT_FALSE(panel->active_in_hierarchy());
  EXPECT_NE(w.find_any("Farmhouse/Bedroom/LockBox/BoxLockOpen"), nullptr) << "the lock box was not renamed";
}

TEST(BotSkills, GetsIntoTheCellarOnceTheBoxAndTheHatchAreOutOfTheWay) {
  e2e::LevelStage s;
  ASSERT_TRUE(s.ok()) << s.problem();
  s.send_maniac_away();
  s.send_ghost_away();
  nw::World& w = s.world();
  // The key on the cellar floor: the wooden box on the hatch, the hatch shut.
  nw::GameObject* key = only_key(w, "KeyPlace6", "Key2");
  ASSERT_NE(key, nullptr);
  // The whole player, with the rest of the level's chores to choose from.
  s.play(240.0, [&] { return keys(w) == 1; });
  EXPECT_EQ(keys(w), 1);
  EXPECT_FALSE(s.journal().of("task").empty());
  bool pushed = false, opened = false;
  for (const auto& e : s.journal().of("done")) {
    pushed = pushed || e["task"].get<std::string>().find("wooden box") != std::string::npos;
    opened = opened || e["task"].get<std::string>().find("floor hatch") != std::string::npos;
  }
  EXPECT_TRUE(pushed);
  EXPECT_TRUE(opened);
}

TEST(BotSkills, RunsFromTheManiacInTheOpenWithoutBeingStruck) {
  e2e::LevelStage s(11);
  ASSERT_TRUE(s.ok()) << s.problem();
  s.send_ghost_away();
  nw::World& w = s.world();
  // He has seen the player from a few steps off, out on the road.
  nw::GameObject* maniac = w.find_any("Maniac");
  nw::Transform& me = s.player()->transform();
  maniac->get_component<nw::NavMeshAgent>()->warp(me.position() + nwbot::flat(me.forward()).normalized() * 7.0f);
  AIfollow* ai = maniac->get_component<AIfollow>().get();
  ai->seePlayer = true;
  ai->playerVisibleTimer = 10;
  float nearest = 1e9f;
  s.stage().run(30.0, [&](double now) {
    s.hands().new_frame();
    s.level().frame(w, now, e2e::GameStage::kDt);
    nearest = std::min(nearest, nwbot::flat_distance(maniac->transform().position(), me.position()));
  });
  EXPECT_FALSE(s.journal().of("running from the maniac").empty());
  EXPECT_FLOAT_EQ(s.health(), 100.0f) << "a blow landed; he came within " << nearest;
  EXPECT_GT(nearest, 2.5f);
}

}  // namespace
