// The maniac on patrol: his first frame, the wait at a waypoint, the door ray
// that opens closed doors after 3 s, and the reset every 40 s that also ends
// a chase.
#include <gtest/gtest.h>

#include "platform/physics/components.h"
#include "tests/antagonists/maniac_stage.h"

namespace antagonists_test {
namespace {

struct ManiacPatrol : ::testing::Test, ManiacStage {};

TEST(ManiacFirstFrame, RefillsTheCountdownForgetsASightingAndResetsTheWaitTimer) {
  struct Case {
    Waypoints waypoints;
    bool wait_pick;  // within 7 units of his waypoint at once
  };
  for (Case c : {Case{Waypoints::Ring, false}, Case{Waypoints::AtManiac, true}}) {
    SCOPED_TRACE(c.wait_pick);
    ManiacStage s;
    ASSERT_NO_FATAL_FAILURE(s.build(ManiacPlace(c.waypoints, {0, 0, 0}, R"(, "seePlayer": true)"), PlayerPlace({0, 0, 20})));
    s.w.frame(ManiacStage::kFrame);
    EXPECT_FALSE(s.ai().seePlayer);
    EXPECT_FLOAT_EQ(s.ai().playerVisibleTimer, 10.0f);
    EXPECT_TRUE(s.ai().stopFollow);
    // The wait timer started above its limit, so the first frame set it back.
    EXPECT_FLOAT_EQ(s.ai().timer, 0.0f);
    EXPECT_FALSE(s.ai().timerOnOff);
    const int n = static_cast<int>(s.ai().number);
    if (c.wait_pick) {
      EXPECT_GE(n, 1);
      EXPECT_LE(n, 7);
      EXPECT_EQ(s.targetName(), "Nav" + std::to_string(n));
    } else {
      EXPECT_EQ(s.targetName(), "Nav" + std::to_string((n + 1) / 2));
    }
    EXPECT_FLOAT_EQ(s.agent().speed, 2.0f);
    EXPECT_TRUE(s.model().is_playing("ManiacHeadAnim"));
    // Nobody has noticed the player since: the smashing hand is put away.
    s.w.frame(ManiacStage::kFrame);
    EXPECT_FALSE(s.object("Maniac/Hand").active_self());
  }
}

TEST_F(ManiacPatrol, WalksToHisWaypointWithTheWalkGaitAndFootsteps) {
  ASSERT_NO_FATAL_FAILURE(build(ManiacPlace(Waypoints::Ring), PlayerPlace({-30, 0, -30})));
  run(1.0);
  EXPECT_TRUE(ai().maniacMoving);
  EXPECT_NEAR(agent().velocity().length(), 2.0f, 0.1f);
  EXPECT_TRUE(model().is_playing("Walk"));
  EXPECT_FLOAT_EQ(model().state("Walk").speed, 1.2f);
  auto& steps = script<nw::AudioSource>("Maniac");
  EXPECT_TRUE(steps.is_playing());
  EXPECT_EQ(steps.clip.path(), "assets/sounds/maniac_steps_walk.ogg");
  EXPECT_FALSE(health().momHuntingPlayer);
}

TEST_F(ManiacPatrol, RoutinesLeftForHisClipsKeepTheirTimes) {
  ASSERT_NO_FATAL_FAILURE(build(ManiacPlace(), PlayerPlace({0, 0, 20})));
  w.frame(kFrame);
  ASSERT_TRUE(w.call_operation(ai(), "afterFollow"));
  ASSERT_TRUE(w.call_operation(ai(), "stopAndAttack"));
  run(2.9);
  EXPECT_FALSE(ai().stopAndAttackPlayer);
  run(0.2);
  EXPECT_TRUE(ai().stopAndAttackPlayer);
  run(4.7);
  EXPECT_EQ(w.log().count("Now Move On!!"), 0);
  run(0.4);
  EXPECT_EQ(w.log().count("Now Move On!!"), 1);
  run(0.7);
  EXPECT_TRUE(ai().stopAndAttackPlayer);
  run(0.2);
  EXPECT_FALSE(ai().stopAndAttackPlayer);
}

TEST_F(ManiacPatrol, ClosedDoorAheadOpensAfterThreeSecondsOfSeeingIt) {
  // A closed door 2 units ahead of his door ray; it does not shape the navigation mesh.
  const std::string door = R"({"name": "Door", "tag": "doorClosed", "position": [0, 1, 2.3],
      "components": [{"type": "BoxCollider", "size": [1.2, 2, 0.1], "navigation_static": false},
                     {"type": "Animation", "clips": "tests/antagonists/data/door_clips.json"}]})";
  ASSERT_NO_FATAL_FAILURE(build(ManiacPlace(Waypoints::AtManiac), PlayerPlace({20, 0, -20}), door));
  nw::Animation& doorClips = script<nw::Animation>("Door");
  run(2.0);
  EXPECT_NEAR(ai().seeClosedDoorTimer, 1.0f, 0.03f);
  // Something else in the way: the wait starts over.
  object("Door").set_tag("Untagged");
  w.frame(kFrame);
  EXPECT_FLOAT_EQ(ai().seeClosedDoorTimer, 3.0f);
  object("Door").set_tag("doorClosed");
  run(1.5);
  // Nothing in the way: the partial count is kept.
  script<nw::BoxCollider>("Door").set_enabled(false);
  run(1.0);
  EXPECT_NEAR(ai().seeClosedDoorTimer, 1.5f, 0.03f);
  script<nw::BoxCollider>("Door").set_enabled(true);
  run(1.4);
  EXPECT_FALSE(doorClips.is_playing("doorOpenR"));
  EXPECT_TRUE(model().is_playing("idle"));
  run(0.2);
  EXPECT_TRUE(doorClips.is_playing("doorOpenR"));
  // Patrolling, he stands still and silent while the door swings.
  EXPECT_FALSE(script<nw::AudioSource>("Maniac").is_playing());
}

TEST_F(ManiacPatrol, OtherClosedDoorKindPlaysItsOwnClip) {
  const std::string door = R"({"name": "Hatch", "tag": "OHdoorClosed", "position": [0, 1, 2.3],
      "components": [{"type": "BoxCollider", "size": [1.2, 2, 0.1], "navigation_static": false},
                     {"type": "Animation", "clips": "tests/antagonists/data/door_clips.json"}]})";
  ASSERT_NO_FATAL_FAILURE(build(ManiacPlace(Waypoints::AtManiac), PlayerPlace({20, 0, -20}), door));
  run(3.1);
  EXPECT_TRUE(script<nw::Animation>("Hatch").is_playing("OHdoorOpen"));
  EXPECT_FALSE(script<nw::Animation>("Hatch").is_playing("doorOpenR"));
}

TEST_F(ManiacPatrol, ResetsEveryFortySecondsAfterTheLastResetFinished) {
  ASSERT_NO_FATAL_FAILURE(build(ManiacPlace(Waypoints::Ring), PlayerPlace({-30, 0, -30})));
  // Stucktimer over time: 40 s to the first reset, whose 10 s wait sets it to 0
  // again, and 40 s more to the next.
  const std::pair<double, float> probes[] = {{39.9, 39.9f}, {40.1, 0.1f}, {49.9, 9.9f}, {50.1, 0.1f}, {89.9, 39.9f}, {90.1, 0.1f}};
  double now = 0;
  for (auto [at, expected] : probes) {
    run(at - now);
    now = at;
    EXPECT_NEAR(ai().Stucktimer, expected, 0.05f) << at;
  }
}

TEST_F(ManiacPatrol, StuckResetEndsAChaseButKeepsTheHuntingBreathAndTheNextChaseHasNoRoar) {
  ASSERT_NO_FATAL_FAILURE(build(ManiacPlace(Waypoints::AtManiac, {0, 0, 0}, R"(, "followSpeed": 0)"),
                                PlayerPlace({0, 0, 6}, 180)));
  run(38.0);
  ai().seePlayer = true;
  run(1.9);
  ASSERT_FALSE(ai().stopFollow);
  ASSERT_TRUE(breathing().hunting);
  run(0.2);
  EXPECT_FALSE(ai().seePlayer);
  EXPECT_TRUE(ai().stopFollow);
  EXPECT_FALSE(ai().havePlayedRoar);
  EXPECT_TRUE(ai().maniacSeePlayer);
  EXPECT_TRUE(breathing().hunting);
  EXPECT_NE(ai().target.get(), &object("Player").transform());

  // Seen again: a chase, but no roar, because the last one never ended properly.
  run(3.0);
  roarSource().stop();
  ai().seePlayer = true;
  run(1.0);
  EXPECT_FALSE(ai().stopFollow);
  EXPECT_FALSE(roarSource().is_playing());
  EXPECT_FALSE(ai().havePlayedRoar);
}

}  // namespace
}  // namespace antagonists_test
