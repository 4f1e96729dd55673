// The ghost on the move: drifting after the player while unseen, the appear
// teleport behind him on its schedule and only onto "Terrain" below height 0,
// the ordinary four-state mode with its wander timer, and the "Terrain"
// contacts that let the physics step drive her.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/components.h"
#include "tests/antagonists/ghost_stage.h"

namespace antagonists_test {
namespace {

TEST(GhostUnseen, ChasesThePlayerUntilWithinMinimumRangeThenIdlesFacingHim) {
  GhostStage s;
  // He looks along -z; she starts 12 units behind him.
  ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace({0, 0, 12}), PlayerPlace({}, 180)));
  s.w.frame(GhostStage::kFrame);
  EXPECT_TRUE(s.script<nw::Rigidbody>("Vethra").freeze_rotation);
  EXPECT_EQ(s.ghost().myState, NPC::Chasing);
  s.run(6.0);
  EXPECT_LT(s.flatDistance(), 3.3f);
  EXPECT_EQ(s.ghost().myState, NPC::Idle);
  const nw::Vec3 toward = (s.playerBody().position() - s.ghostAt()).normalized();
  EXPECT_GT(nw::dot(s.object("Vethra").transform().forward(), toward), 0.95f);
  // Unseen, she never drains him.
  EXPECT_FLOAT_EQ(s.health().health, 100.0f);
  s.run(2.0);
  EXPECT_LT(s.flatDistance(), 3.3f);
}

TEST(GhostStartUp, WithoutAPlayerSheSaysSoAndStopsBeforeHerRanges) {
  GhostStage s;
  // Her points on the player are her own here, since there is no player to carry them.
  std::string alone = ghost_objects(GhostPlace());
  for (const char* point : {"Player/SeePoint", "Player/Feet"}) alone.replace(alone.find(point), std::string(point).size(), "Vethra/Eyes");
  ASSERT_NO_FATAL_FAILURE(s.load(floor_object() + "," + alone));
  s.w.frame(GhostStage::kFrame);
  EXPECT_EQ(s.w.log().count("no object named player was found"), 1);
  EXPECT_EQ(s.w.log().count("No Target Object in the Inspector"), 1);
  EXPECT_FLOAT_EQ(s.ghost().maximumRangeSqr, 0.0f);
  // What came before the look-up stands.
  EXPECT_TRUE(s.script<nw::Rigidbody>("Vethra").freeze_rotation);
  EXPECT_TRUE(s.ghost().is_invoking("TeleportEnemy"));
}

TEST(GhostTeleport, AppearsBehindThePlayerAtTwentySecondsAndThenEveryIntervalTimesOnePointThree) {
  struct Case {
    float interval;
    std::vector<double> times;
  };
  for (const Case& c : {Case{10, {20, 33, 46}}, Case{25, {20, 52.5, 85}}}) {
    SCOPED_TRACE(c.interval);
    GhostStage s;
    // Far ahead of him and in plain sight, she stays where she is; each
    // appearance puts her 3 units behind him, and the test sends her back.
    ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace({0, 0, 30}, 180, R"(, "teleportRepeating": )" + std::to_string(c.interval)),
                                    PlayerPlace()));
    std::vector<double> seen;
    const int n = GhostStage::frames(c.times.back() + 1);
    for (int i = 1; i <= n; ++i) {
      s.w.frame(GhostStage::kFrame);
      const nw::Vec3 at = s.ghostAt();
      if (at.z < 0) {
        seen.push_back(i * GhostStage::kFrame);
        EXPECT_NEAR(at.x, 0, 1e-3f);
        EXPECT_NEAR(at.z, -3, 1e-3f);
        s.object("Vethra").transform().set_position({0, at.y, 30});
      }
    }
    ASSERT_EQ(seen.size(), c.times.size());
    // Counted from her start-up in the first frame, give or take a frame of rounding.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.times[i] + GhostStage::kFrame, 0.021) << i;
  }
}

TEST(GhostTeleport, LandsOnlyOnTerrainBelowHeightZero) {
  // The player stands at the floor's edge looking in; the ground 3 units behind
  // him is a separate block, so the downward ray meets nothing else.
  struct Case {
    const char* what;
    const char* tag;
    float top;
    bool lands;
  };
  const Case cases[] = {
      {"terrain below 0", "Terrain", -0.3f, true},
      {"terrain above 0", "Terrain", 0.5f, false},
      {"other ground below 0", "Untagged", -0.3f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GhostStage s;
    const float centre = c.top - 2.5f;
    const std::string block = std::string(R"({"name": "Behind", "tag": ")") + c.tag + R"(", "position": [0, )" +
                              std::to_string(centre) + R"(, -41], "components": [{"type": "BoxCollider", "size": [4, 5, 4]}]})";
    ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace({0, 0, -25}, 180, R"(, "teleportPositionY": 0.5)"), PlayerPlace({0, 0, -38}), block));
    s.w.frame(GhostStage::kFrame);
    const nw::Vec3 before = s.ghostAt();
    ASSERT_TRUE(s.w.call_operation(s.ghost(), "TeleportEnemy"));
    const nw::Vec3 after = s.ghostAt();
    if (c.lands) {
      EXPECT_NEAR(after.x, 0, 1e-3f);
      EXPECT_NEAR(after.z, -41, 1e-3f);
      EXPECT_NEAR(after.y, c.top + 0.5f, 1e-3f);
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

TEST(GhostOrdinaryMode, DecidesByBandAndByWhetherItChases) {
  // Ranges 3 / 8 / 16 unless the case raises the minimum above the middle limit.
  struct Case {
    float distance;
    bool chasing;
    float minimum;
    NPC state;
  };
  const Case cases[] = {
      {2, true, 3, NPC::Chasing},     {5, true, 3, NPC::Chasing},       {10, true, 3, NPC::Chasing},
      {20, true, 3, NPC::Chasing},    {10, true, 12, NPC::Idle},        {2, false, 3, NPC::FreeRoam},
      {5, false, 3, NPC::FreeRoam},   {10, false, 3, NPC::RunningAway}, {20, false, 3, NPC::FreeRoam},
      {10, false, 12, NPC::RunningAway},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + (c.chasing ? " chasing" : " not chasing") + " min " + std::to_string(c.minimum));
    GhostStage s;
    const std::string fields = R"(, "isWrenn": false, "target": "Player", "isNpcChasing": )" +
                               std::string(c.chasing ? "true" : "false") + R"(, "minimumRange": )" + std::to_string(c.minimum);
    ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace({0, 0, c.distance}, 180, fields), PlayerPlace()));
    s.w.frame(GhostStage::kFrame);
    EXPECT_EQ(s.ghost().myState, c.state);
  }
}

TEST(GhostOrdinaryMode, WandersChangingDirectionFirstAfterFiveSecondsThenEveryFivePlusOrMinusOneAndAHalf) {
  GhostStage s;
  ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace({0, 0, 25}, 180, R"(, "isWrenn": false, "target": "Player", "isNpcChasing": false)"),
                                  PlayerPlace()));
  std::vector<double> changes;
  nw::Vec3 dir = s.ghost().calcDir;
  const int n = GhostStage::frames(40);
  for (int i = 1; i <= n; ++i) {
    s.w.frame(GhostStage::kFrame);
    if (!(s.ghost().calcDir == dir)) {
      changes.push_back(i * GhostStage::kFrame);
      dir = s.ghost().calcDir;
      EXPECT_EQ(dir.y, 0.0f);
      EXPECT_LE(dir.sqr_length(), 1.0f + 1e-5f);
    }
  }
  ASSERT_GE(changes.size(), 5u);
  EXPECT_NEAR(changes[0], 5.02, 0.021);
  bool all_equal = true;
  for (size_t i = 1; i < changes.size(); ++i) {
    const double gap = changes[i] - changes[i - 1];
    EXPECT_GE(gap, 3.5 - 1e-6) << i;
    EXPECT_LE(gap, 6.5 + 0.021) << i;
    if (std::fabs(gap - (changes[1] - changes[0])) > 0.03) all_equal = false;
  }
  EXPECT_FALSE(all_equal);  // the spread is drawn afresh each time
}

TEST(GhostOrdinaryMode, RunsAwayFromAPlayerInTheMiddleBand) {
  GhostStage s;
  ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace({0, 0, 10}, 0, R"(, "isWrenn": false, "target": "Player", "isNpcChasing": false)"),
                                  PlayerPlace()));
  s.run(1.0);
  EXPECT_EQ(s.ghost().myState, NPC::RunningAway);
  EXPECT_GT(s.flatDistance(), 12.0f);
}

TEST(GhostPhysics, OnlyTerrainContactsLetHerMoveAndLeavingThemStopsHer) {
  struct Case {
    const char* floor_tag;
    bool moves;
  };
  for (Case c : {Case{"Terrain", true}, Case{"Untagged", false}}) {
    SCOPED_TRACE(c.floor_tag);
    GhostStage s;
    ASSERT_NO_FATAL_FAILURE(s.build(GhostPlace({0, 0, 12}, 180, R"(, "isWrenn": false, "target": "Player")"), PlayerPlace(),
                                    R"({"name": "Sky", "position": [0, 6, 0]})", c.floor_tag));
    s.run(1.0);
    EXPECT_EQ(s.ghost().isGrounded, c.moves);
    EXPECT_EQ(s.flatDistance() < 10, c.moves);
    if (!c.moves) continue;
    // Lifted clear of the ground, the contact ends and the physics step stops driving her.
    s.ghost().targetHightPoint = s.object("Sky").transform();
    s.run(0.2);
    EXPECT_FALSE(s.ghost().isGrounded);
  }
}

}  // namespace
}  // namespace antagonists_test
