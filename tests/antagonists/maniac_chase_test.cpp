// The maniac's chase: noticing, approaching, following, striking, the
// visibility countdown that ends a chase, hiding, the roar once per chase,
// and a dead player.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/antagonists/maniac_stage.h"

namespace antagonists_test {
namespace {

struct ChaseStage : ManiacStage {
  // A maniac who stays where he stands unless he chases, and the player `d` units ahead of him.
  void stage(float d, const std::string& fields = "") {
    ASSERT_NO_FATAL_FAILURE(build(ManiacPlace(Waypoints::AtManiac, {0, 0, 0}, fields), PlayerPlace({0, 0, d}, 180)));
    // The first frame refills the countdown and forgets any sighting; notice him after it.
    w.frame(kFrame);
    ai().seePlayer = true;
  }
  // Counts the roars heard over `seconds`: each start of the roar source.
  int roarsOver(double seconds) {
    int starts = 0;
    bool was = roarSource().is_playing();
    for (int i = 0, n = frames(seconds); i < n; ++i) {
      w.frame(kFrame);
      const bool now = roarSource().is_playing();
      if (now && !was) ++starts;
      was = now;
    }
    return starts;
  }
};

struct ManiacChase : ::testing::Test, ChaseStage {};

TEST_F(ManiacChase, ChaseRunsAtFollowSpeedWithItsStoppingDistanceGaitAndSounds) {
  ASSERT_NO_FATAL_FAILURE(stage(9.5f));
  run(0.5);
  EXPECT_FALSE(ai().stopFollow);
  EXPECT_EQ(ai().target.get(), &object("Player").transform());
  EXPECT_TRUE(health().momHuntingPlayer);
  EXPECT_FLOAT_EQ(agent().speed, 3.2f);
  EXPECT_FLOAT_EQ(agent().stopping_distance, 1.8f);
  EXPECT_NEAR(agent().velocity().length(), 3.2f, 0.1f);
  EXPECT_GT(object("Maniac").transform().position().z, 0.5f);
  EXPECT_TRUE(model().is_playing("Walk"));
  EXPECT_FLOAT_EQ(model().state("Walk").speed, 1.6f);
  EXPECT_TRUE(breathing().hunting);
  EXPECT_EQ(script<nw::AudioSource>("Maniac/Breath").clip.path(), "assets/sounds/maniac_breath_hunt.ogg");
  EXPECT_EQ(script<nw::AudioSource>("Maniac").clip.path(), "assets/sounds/maniac_steps_chase.ogg");
}

TEST_F(ManiacChase, NoticedBeyondSeeRangeHeIsApproachedAtPatrolSpeedWithNoCountdown) {
  ASSERT_NO_FATAL_FAILURE(stage(14));
  run(1.0);
  EXPECT_TRUE(ai().seePlayer);
  EXPECT_TRUE(ai().stopFollow);
  EXPECT_TRUE(health().momHuntingPlayer);
  EXPECT_FLOAT_EQ(agent().speed, 2.0f);
  EXPECT_FLOAT_EQ(ai().playerVisibleTimer, 10.0f);
  // He walks on toward the player until the chase band begins.
  run(3.0);
  EXPECT_FALSE(ai().stopFollow);
  EXPECT_FLOAT_EQ(agent().speed, 3.2f);
}

TEST_F(ManiacChase, StrikeStartsBelowAttackRangeButLandsOnlyBelowTwoAndAHalf) {
  struct Case {
    float distance;
    bool lands;
  };
  for (Case c : {Case{2.0f, true}, Case{3.0f, false}, Case{3.9f, false}}) {
    SCOPED_TRACE(c.distance);
    ChaseStage stage_for_case;
    ASSERT_NO_FATAL_FAILURE(stage_for_case.stage(c.distance));
    stage_for_case.run(2.0);
    EXPECT_TRUE(stage_for_case.ai().attackingPlayer);
    EXPECT_TRUE(stage_for_case.ai().startHittingPlayer);
    EXPECT_TRUE(stage_for_case.model().is_playing("attack"));
    EXPECT_FLOAT_EQ(stage_for_case.model().state("attack").speed, 2.5f);
    EXPECT_FLOAT_EQ(stage_for_case.agent().speed, 0.0f);
    EXPECT_FLOAT_EQ(stage_for_case.agent().stopping_distance, 1.6f);
    const float health = stage_for_case.health().health;
    if (c.lands) {
      // Ten a blow, one blow per pass of the attack clip.
      EXPECT_LT(health, 100.0f);
      EXPECT_FLOAT_EQ(std::fmod(100.0f - health, 10.0f), 0.0f);
    } else {
      EXPECT_FLOAT_EQ(health, 100.0f);
    }
  }
}

TEST_F(ManiacChase, ExactlyAtAttackRangeHeNeitherStrikesNorFollowsButCountsDown) {
  struct Case {
    float range_minus_distance;
    bool strikes;
    bool counts_down;
  };
  for (Case c : {Case{-1e-3f, false, false}, Case{0, false, true}, Case{1e-3f, true, false}}) {
    SCOPED_TRACE(c.range_minus_distance);
    ChaseStage s;
    // A chase speed of 0 keeps him where he is, so the distance stays put to the last bit.
    ASSERT_NO_FATAL_FAILURE(s.stage(6, R"(, "followSpeed": 0)"));
    s.run(0.2);
    ASSERT_FALSE(s.ai().stopFollow);
    const float before = s.ai().playerVisibleTimer;
    s.ai().attackRange = s.ai().distance + c.range_minus_distance;
    s.w.frame(kFrame);
    EXPECT_EQ(s.ai().attackingPlayer, c.strikes);
    EXPECT_EQ(s.model().is_playing("attack"), c.strikes);
    EXPECT_FLOAT_EQ(s.ai().playerVisibleTimer, c.counts_down ? before - kFrame : before);
  }
}

TEST_F(ManiacChase, CountdownAddsUpOverAChaseAndEndsIt) {
  ASSERT_NO_FATAL_FAILURE(stage(6, R"(, "followSpeed": 0)"));
  run(0.5);
  ASSERT_FALSE(ai().stopFollow);
  placePlayer({0, 0, 15});
  run(6.0);
  EXPECT_NEAR(ai().playerVisibleTimer, 4.0f, 0.03f);
  placePlayer({0, 0, 6});
  run(2.0);
  // Back in the band: the countdown stands, it is not refilled.
  EXPECT_NEAR(ai().playerVisibleTimer, 4.0f, 0.03f);
  EXPECT_TRUE(ai().seePlayer);
  placePlayer({0, 0, 15});
  run(3.9);
  EXPECT_TRUE(ai().seePlayer);
  EXPECT_TRUE(breathing().hunting);
  run(0.2);
  EXPECT_FALSE(ai().seePlayer);
  EXPECT_TRUE(ai().stopFollow);
  EXPECT_NEAR(ai().playerVisibleTimer, 10.0f, 0.03f);
  // Lost: breathing back to walking, and a fresh waypoint.
  EXPECT_TRUE(breathing().walking);
  EXPECT_FALSE(ai().maniacSeePlayer);
  EXPECT_NE(ai().target.get(), &object("Player").transform());
  run(0.2);
  EXPECT_FALSE(health().momHuntingPlayer);
}

TEST_F(ManiacChase, HidingCutsTheCountdownToFourOnceUntilHidingEnds) {
  ASSERT_NO_FATAL_FAILURE(stage(6, R"(, "followSpeed": 0)"));
  run(0.5);
  placePlayer({0, 0, 15});
  run(1.0);
  ASSERT_NEAR(ai().playerVisibleTimer, 9.0f, 0.03f);
  ai().playerHiding = true;
  w.frame(kFrame);
  EXPECT_NEAR(ai().playerVisibleTimer, 4.0f - kFrame, 1e-4f);
  // Still hiding: a countdown above 4 again is left alone.
  ai().playerVisibleTimer = 9;
  run(0.1);
  EXPECT_NEAR(ai().playerVisibleTimer, 8.9f, 0.03f);
  // Out of hiding and back in: cut once more.
  ai().playerHiding = false;
  w.frame(kFrame);
  ai().playerHiding = true;
  w.frame(kFrame);
  EXPECT_NEAR(ai().playerVisibleTimer, 4.0f - kFrame, 1e-4f);
  // A countdown already below 4 is never raised.
  ai().playerHiding = false;
  w.frame(kFrame);
  ai().playerVisibleTimer = 2;
  ai().playerHiding = true;
  w.frame(kFrame);
  EXPECT_NEAR(ai().playerVisibleTimer, 2.0f - kFrame, 1e-4f);
}

TEST_F(ManiacChase, RoarOncePerChaseEpisode) {
  ASSERT_NO_FATAL_FAILURE(stage(6, R"(, "followSpeed": 0)"));
  // In and out of the band within one chase: one roar.
  int roars = roarsOver(1.0);
  placePlayer({0, 0, 15});
  roars += roarsOver(3.0);
  placePlayer({0, 0, 6});
  roars += roarsOver(6.0);
  EXPECT_EQ(roars, 1);
  EXPECT_EQ(roarSource().clip.path(), "assets/sounds/maniac_roar.ogg");
  // Lost him, then a new chase: a new roar.
  placePlayer({0, 0, 15});
  roarsOver(10.5);
  ASSERT_FALSE(ai().seePlayer);
  placePlayer({0, 0, 6});
  ai().seePlayer = true;
  EXPECT_EQ(roarsOver(1.0), 1);
}

TEST_F(ManiacChase, ADeadPlayerLeavesHimIdleUnlessHeIsNoticedInTheBand) {
  struct Case {
    bool noticed;
    float speed_after;
  };
  for (Case c : {Case{false, 0.0f}, Case{true, 3.2f}}) {
    SCOPED_TRACE(c.noticed);
    ChaseStage s;
    ASSERT_NO_FATAL_FAILURE(s.build(ManiacPlace(Waypoints::Ring), PlayerPlace({0, 0, 6}, 180)));
    s.w.frame(kFrame);
    s.health().playerIsDead = true;
    s.ai().seePlayer = c.noticed;
    s.run(1.0);
    EXPECT_FLOAT_EQ(s.agent().speed, c.speed_after);
    // The chase decision is skipped, so nothing counts down and no blow starts.
    EXPECT_FLOAT_EQ(s.ai().playerVisibleTimer, 10.0f);
    EXPECT_FALSE(s.ai().attackingPlayer);
    if (!c.noticed) {
      EXPECT_TRUE(s.model().is_playing("idle"));
    }
  }
}

}  // namespace
}  // namespace antagonists_test
