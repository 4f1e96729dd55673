// The ghost seen and unseen: the drain and the pull of each band, the sight
// lines from her eye points, the flashlight switch, the outer limit, and the
// vanish when the player looks away after a sighting.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/components.h"
#include "tests/antagonists/ghost_stage.h"

namespace antagonists_test {
namespace {

std::string vec(nw::Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// A small block halfway along the line from `from` to `to`.
std::string blockBetween(const char* name, nw::Vec3 from, nw::Vec3 to) {
  return std::string(R"({"name": ")") + name + R"(", "position": )" + vec((from + to) * 0.5f) +
         R"(, "components": [{"type": "BoxCollider", "size": [0.12, 0.12, 0.12], "navigation_static": false}]})";
}

float yawOf(const nw::Transform& t) { return std::atan2(t.forward().x, t.forward().z) * nw::kRad2Deg; }

TEST(GhostSeen, EachBandDrainsAtItsRatePullsTheViewAndSoundsOnce) {
  struct Case {
    const char* band;
    nw::Vec3 at;
    float rate;
    bool near_sound;
  };
  for (Case c : {Case{"near", {1.2f, 0, 5}, 60, true}, Case{"middle", {2.5f, 0, 12}, 30, false}}) {
    SCOPED_TRACE(c.band);
    GhostStage s;
    ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace(c.at, 180 + std::atan2(c.at.x, c.at.z) * nw::kRad2Deg), PlayerPlace()));
    const size_t quiet = s.voices();
    s.w.frame(GhostStage::kFrame);
    EXPECT_EQ(s.voices(), quiet + 1);  // the sighting's whisper, at the player
    EXPECT_EQ(s.ghost().hasPlayedSeenSound, c.near_sound);
    EXPECT_EQ(s.ghost().hasPlayedSeenSoundFar, !c.near_sound);
    size_t most = 0;
    for (int i = 1; i < GhostStage::frames(1.0); ++i) {
      s.w.frame(GhostStage::kFrame);
      most = std::max(most, s.voices());
    }
    EXPECT_LE(most, quiet + 1);  // and only once
    EXPECT_NEAR(s.health().health, 100 - c.rate, 0.5f);
    EXPECT_FLOAT_EQ(s.health().healthDecayRateBlood, c.rate);
    EXPECT_EQ(s.ghost().myState, NPC::Idle);
    EXPECT_TRUE(s.ghost().vethraSeePlayer);
    // The player's view has been pulled round onto her.
    EXPECT_NEAR(yawOf(s.playerBody()), std::atan2(c.at.x, c.at.z) * nw::kRad2Deg, 2.0f);
    // She stood still while seen.
    EXPECT_NEAR(s.ghostAt().x, c.at.x, 0.01f);
    EXPECT_NEAR(s.ghostAt().z, c.at.z, 0.01f);
  }
}

TEST(GhostSeen, WithTheFlashlightOffASightingFreezesAndPullsButDrainsAndSoundsNothing) {
  GhostStage s;
  ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace({1.2f, 0, 5}, 166.5f, R"(, "playerFlashlightOff": true)"), PlayerPlace()));
  const size_t quiet = s.voices();
  s.run(1.0);
  EXPECT_EQ(s.voices(), quiet);
  EXPECT_FALSE(s.ghost().hasPlayedSeenSound);
  EXPECT_FLOAT_EQ(s.health().health, 100.0f);
  EXPECT_FLOAT_EQ(s.health().healthDecayRateBlood, 60.0f);
  EXPECT_EQ(s.ghost().myState, NPC::Idle);
  EXPECT_GT(yawOf(s.playerBody()), 10.0f);
}

TEST(GhostSeen, SightLinesFromHerEyePointsDecideBetweenDrainChaseAndNothing) {
  // She faces the player from 5 (near band) or 12 (middle band) units along +z;
  // her right eye is then on the world's -x side. The player's see point is in
  // his body ("inside", so a clear line hits him) or a metre in front of him
  // ("outside", so a clear line hits nothing). She starts out wandering, so a
  // decision that changes nothing leaves her wandering.
  // Her eye points are 1.6 up from her, and she stands 2 cm lower than the player.
  const float eye_y = GhostStage::kFloorTop - 0.02f + 1.6f, see_y = GhostStage::kFloorTop + 1.5f;
  const nw::Vec3 right{-0.25f, eye_y, 5}, left{0.25f, eye_y, 5}, eyes_far{0, eye_y, 12};
  const nw::Vec3 inside{0, see_y, 0}, outside{0, see_y, 1};
  struct Case {
    const char* what;
    float ghost_z;
    nw::Vec3 see;
    std::string blocks;
    NPC state;
    bool drains;
  };
  const Case cases[] = {
      {"near, both clear", 5, inside, "", NPC::Idle, true},
      {"near, right blocked, left clear", 5, inside, blockBetween("R", right, inside), NPC::Idle, true},
      {"near, both blocked", 5, inside, blockBetween("R", right, inside) + "," + blockBetween("L", left, inside), NPC::Chasing, false},
      {"near, right line hits nothing", 5, outside, "", NPC::FreeRoam, false},
      {"near, right blocked, left line hits nothing", 5, outside, blockBetween("R", right, outside), NPC::Chasing, false},
      {"middle, clear", 12, inside, "", NPC::Idle, true},
      {"middle, blocked", 12, inside, blockBetween("E", eyes_far, inside), NPC::Chasing, false},
      {"middle, line hits nothing", 12, outside, "", NPC::FreeRoam, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GhostStage s;
    ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace({0, 0, c.ghost_z}, 180, R"(, "myState": 1)"),
                                    PlayerPlace({}, 0, c.see - nw::Vec3{0, GhostStage::kFloorTop, 0}), c.blocks));
    s.w.frame(GhostStage::kFrame);
    EXPECT_EQ(s.ghost().myState, c.state);
    EXPECT_EQ(s.health().health < 100, c.drains);
    EXPECT_EQ(s.ghost().vethraSeePlayer, c.drains);
  }
}

TEST(GhostSeen, ExactlyAtTheOuterLimitNothingHappens) {
  for (float beyond : {0.0f, 1.0f}) {
    SCOPED_TRACE(beyond);
    GhostStage s;
    ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace({0, 0, 20}), PlayerPlace()));
    s.w.frame(GhostStage::kFrame);
    ASSERT_FLOAT_EQ(s.health().health, 100.0f);
    s.ghost().myState = NPC::Idle;
    s.ghost().maximumRangeSqr = (s.playerBody().position() - s.ghostAt()).sqr_length() + beyond;
    s.w.frame(GhostStage::kFrame);
    // At the limit no band claims her; a hair inside it the middle band does.
    EXPECT_EQ(s.health().health < 100, beyond != 0);
    EXPECT_EQ(s.ghost().vethraSeePlayer, beyond != 0);
  }
}

TEST(GhostSeen, LookingAwayAfterASightingMakesHerVanishIntoTheBoxAndRearmsTheSound) {
  GhostStage s;
  ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace({0, 0, 5}), PlayerPlace()));
  s.run(0.5);
  ASSERT_TRUE(s.ghost().hasPlayedSeenSound);
  s.playerBody().set_rotation(nw::Quat::euler(0, 180, 0));
  s.w.frame(GhostStage::kFrame);
  const nw::Vec3 at = s.ghostAt();
  EXPECT_GE(at.x, 20);
  EXPECT_LE(at.x, 30);
  EXPECT_GE(at.z, 20);
  EXPECT_LE(at.z, 30);
  EXPECT_FALSE(s.ghost().hasPlayedSeenSound);
  EXPECT_FALSE(s.ghost().hasPlayedSeenSoundFar);
}

TEST(GhostSeen, TwoSightingsThenLookingAwayInTheNearBandVanishTwiceAndTheSecondPlaceStands) {
  struct Case {
    const char* what;
    float ghost_z;
    bool near_flag, far_flag;
    int teleports;
  };
  const Case cases[] = {
      {"near band, both flags", 5, true, true, 2},
      {"near band, near flag only", 5, true, false, 1},
      {"middle band, both flags", 12, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GhostStage s;
    // The player looks away from the start.
    ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace({0, 0, c.ghost_z}), PlayerPlace({}, 180)));
    s.w.frame(GhostStage::kFrame);
    s.ghost().hasPlayedSeenSound = c.near_flag;
    s.ghost().hasPlayedSeenSoundFar = c.far_flag;
    // Nothing else draws in this frame, so a copy of the generator knows where she goes.
    nw::Random draws = s.w.random();
    nw::Vec3 expected;
    for (int i = 0; i < c.teleports; ++i) {
      expected.x = draws.range(30.0f, 20.0f);
      expected.z = draws.range(30.0f, 20.0f);
    }
    s.w.frame(GhostStage::kFrame);
    EXPECT_FLOAT_EQ(s.ghostAt().x, expected.x);
    EXPECT_FLOAT_EQ(s.ghostAt().z, expected.z);
  }
}

}  // namespace
}  // namespace antagonists_test
