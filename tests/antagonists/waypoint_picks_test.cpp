// The maniac's three waypoint picks: the initial and reset picks reach all
// fourteen waypoints equally often, the wait pick only the first seven.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/antagonists/maniac_stage.h"

namespace antagonists_test {
namespace {

constexpr int kDraws = 2800;

// Each of `names` drawn close to kDraws / names.size() times, and nothing else drawn.
void expectEven(const std::map<std::string, int>& counts, int expected_kinds) {
  ASSERT_EQ(static_cast<int>(counts.size()), expected_kinds);
  const double mean = static_cast<double>(kDraws) / expected_kinds;
  for (const auto& [name, n] : counts) {
    // Five standard deviations of a binomial count: a fair draw never misses by that much.
    const double sd = std::sqrt(mean * (1.0 - 1.0 / expected_kinds));
    EXPECT_NEAR(n, mean, 5 * sd) << name;
  }
}

struct WaypointPicks : ::testing::Test, ManiacStage {
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(build(ManiacPlace(Waypoints::Ring), PlayerPlace({0, 0, -30}))); }
};

TEST_F(WaypointPicks, InitialPickReachesEveryWaypointEqually) {
  // A fresh maniac per draw, over many seeds: start-up picks his first target.
  // He has no model, so his start-up ends right after the pick.
  std::map<std::string, int> counts;
  for (int seed = 0; seed < kDraws; ++seed) {
    w.random().set_seed(static_cast<uint64_t>(seed) * 7919 + 1);
    nw::GameObject& m = w.create("Newcomer");
    m.add_component<nw::AudioSource>();
    AIfollow& fresh = m.add_component<AIfollow>();
    w.frame(kFrame);
    ASSERT_TRUE(fresh.target);
    ++counts[fresh.target->game_object().name()];
    w.destroy(m);
    w.frame(kFrame);
  }
  for (int k = 1; k <= 14; ++k) EXPECT_TRUE(counts.count("Nav" + std::to_string(k))) << k;
  expectEven(counts, 14);
}

TEST_F(WaypointPicks, ResetPickReachesEveryWaypointEqually) {
  w.frame(kFrame);
  std::map<std::string, int> counts;
  for (int seed = 0; seed < kDraws; ++seed) {
    w.random().set_seed(static_cast<uint64_t>(seed) * 104729 + 3);
    ai().seePlayer = true;
    ASSERT_TRUE(w.call_operation(ai(), "randomNavAfterAttack"));
    EXPECT_FALSE(ai().seePlayer);
    EXPECT_TRUE(ai().stopFollow);
    ++counts[targetName()];
  }
  expectEven(counts, 14);
}

TEST_F(WaypointPicks, WaitPickReachesOnlyTheFirstSeven) {
  w.frame(kFrame);
  std::map<std::string, int> counts;
  for (int seed = 0; seed < kDraws; ++seed) {
    w.random().set_seed(static_cast<uint64_t>(seed) * 15485863 + 5);
    ai().timerOnOff = true;
    ai().timer = 10;
    ai().randomNav();
    ++counts[targetName()];
    EXPECT_EQ(agent().speed, 2.0f);
  }
  for (int k = 1; k <= 7; ++k) EXPECT_TRUE(counts.count("Nav" + std::to_string(k))) << k;
  expectEven(counts, 7);
}

TEST_F(WaypointPicks, WaitPickWaitsForItsTimer) {
  w.frame(kFrame);
  const std::string before = targetName();
  const float number = ai().number;
  for (auto [on, timer] : {std::pair{false, 12.0f}, std::pair{true, 9.99f}}) {
    ai().timerOnOff = on;
    ai().timer = timer;
    ai().randomNav();
    EXPECT_EQ(targetName(), before);
    EXPECT_EQ(ai().number, number);
  }
}

TEST_F(WaypointPicks, NewNavTakesTheNumberedWaypointAndIgnoresOthers) {
  w.frame(kFrame);
  for (int k = 1; k <= 14; ++k) {
    ai().number = static_cast<float>(k);
    ai().newNav();
    EXPECT_EQ(targetName(), "Nav" + std::to_string(k));
  }
  for (float other : {0.0f, 15.0f, 28.0f}) {
    ai().number = other;
    ai().newNav();
    EXPECT_EQ(targetName(), "Nav14") << other;
  }
}

}  // namespace
}  // namespace antagonists_test
