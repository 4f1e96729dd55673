// The maniac's companions: the eye that alerts him, the relocation trigger,
// the breathing loop and the model's sound scripts that forward his blow.
#include <gtest/gtest.h>

#include "antagonists/maniacBreath.h"
#include "platform/physics/components.h"
#include "tests/antagonists/maniac_stage.h"

namespace antagonists_test {
namespace {

// The eye looks from the origin at height 1.5 and the player stands straight ahead along +z. Each
// failing case changes one thing from the first, so a wrong result points at the wall, the dead
// flag or the distance.
TEST(EnemyEye, AlertsTheManiacOnlyWhenItsRaySeesThePlayer) {
  struct Case {
    const char* what;
    float player_z;
    bool wall;
    bool dead_eye;
    bool alerts;
  };
  // The eye is at z 0, so player_z is also the distance: 12 is inside the 20 unit reach and 22 is
  // outside it.
  const Case cases[] = {
      {"in sight", 12, false, false, true},
      {"behind a wall", 12, true, false, false},
      {"a dead eye", 12, false, true, false},
      {"beyond 20 units", 22, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ManiacStage s;
    std::string extra = R"({"name": "Eye", "position": [0, 1.5, 0],
        "components": [{"type": "EnemyEye", "seePlayerAlarm": "Maniac", "robotIsDead": )" +
                        std::string(c.dead_eye ? "true" : "false") + "}]}";
    // The wall joins the same object list, hence the leading comma. It spans heights -0.5 to 2.5
    // halfway to the player, so it covers the eye's line at 1.5.
    if (c.wall)
      extra += R"(, {"name": "Wall", "position": [0, 1, 6],
          "components": [{"type": "BoxCollider", "size": [4, 3, 0.3], "navigation_static": false}]})";
    // The maniac stands 30 units off, so his own countdown never runs.
    ASSERT_NO_FATAL_FAILURE(s.build(ManiacPlace(Waypoints::AtManiac, {-30, 0, -30}), PlayerPlace({0, 0, c.player_z}), extra));
    s.run(0.5);
    EXPECT_EQ(s.ai().seePlayer, c.alerts);
  }
}

TEST(EnemyEye, NeverTakesTheAlertBack) {
  ManiacStage s;
  ASSERT_NO_FATAL_FAILURE(s.build(ManiacPlace(Waypoints::AtManiac, {-30, 0, -30}), PlayerPlace({0, 0, 12}),
                                  R"({"name": "Eye", "position": [0, 1.5, 0], "components": [{"type": "EnemyEye", "seePlayerAlarm": "Maniac"}]})"));
  s.run(0.5);
  ASSERT_TRUE(s.ai().seePlayer);
  // Off the +z line where he was sighted, and still over 40 units from the maniac, so the chase
  // logic has no part in keeping the flag.
  s.placePlayer({10, 0, -10});
  s.run(0.5);
  EXPECT_TRUE(s.ai().seePlayer);
}

// A relocation trigger at (10, 1, 0) that sends the maniac to "Spot".
const char* kRelocation = R"({"name": "Relocate", "position": [10, 1, 0],
    "components": [{"type": "BoxCollider", "is_trigger": true, "size": [2, 2, 2]},
                   {"type": "MomTeleport", "mom": "Maniac", "teleportPoint": "Spot"}]},
  {"name": "Spot", "position": [-12, 0, 8]})";

// The maniac starts at z -20 and "Spot" is at z 8, so his position alone tells whether the trigger
// moved him.
TEST(MomTeleport, PlayerWalkingInMovesAnUnalertedManiacAndStaysArmed) {
  struct Case {
    const char* what;
    bool noticed;
    bool moves;
  };
  for (Case c : {Case{"not noticed", false, true}, Case{"noticed", true, false}}) {
    SCOPED_TRACE(c.what);
    ManiacStage s;
    ASSERT_NO_FATAL_FAILURE(s.build(ManiacPlace(Waypoints::AtManiac, {0, 0, -20}), PlayerPlace({10, 0, -6}), kRelocation));
    s.w.frame(ManiacStage::kFrame);
    // Set after the first frame, because that frame forgets any sighting made before it.
    s.ai().seePlayer = c.noticed;
    auto& walker = s.script<nw::CharacterController>("Player");
    // Thirty moves of 0.2 carry the player from z -6 to 0, past the trigger's near face at z -1. A
    // frame follows each move so that the physics step can notice the overlap.
    for (int i = 0; i < 30; ++i) {
      walker.move({0, 0, 0.2f});
      s.w.frame(ManiacStage::kFrame);
    }
    const nw::Vec3 at = s.object("Maniac").transform().position();
    if (c.moves) {
      // Taken up by his navigation agent there: he walks on from the new place.
      EXPECT_NEAR(at.x, -12, 0.6f);
      EXPECT_NEAR(at.z, 8, 0.6f);
    } else {
      // Still on his way from where he was (noticed, he walks toward the player).
      EXPECT_LT(at.z, -17);
    }
  }
}

// The crate shows that a body other than the player passing through does nothing; the two walks
// then show that a first use does not disarm the trigger.
TEST(MomTeleport, IgnoresAnythingButThePlayerAndFiresAgainOnTheNextVisit) {
  ManiacStage s;
  ASSERT_NO_FATAL_FAILURE(s.build(ManiacPlace(Waypoints::AtManiac, {0, 0, -20}), PlayerPlace({10, 0, -6}),
                                  std::string(kRelocation) + R"(, {"name": "Crate", "position": [10, 4, 0],
      "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": "Rigidbody"}]})"));
  s.run(1.5);  // the crate falls through the trigger onto the floor
  // The tolerance of 0.3 leaves room for small drift at his waypoint, far less than the 28 units
  // in z to "Spot".
  EXPECT_NEAR(s.object("Maniac").transform().position().z, -20, 0.3f);

  auto& walker = s.script<nw::CharacterController>("Player");
  auto walk = [&](float dz, int frames) {
    for (int i = 0; i < frames; ++i) {
      walker.move({0, 0, dz});
      s.w.frame(ManiacStage::kFrame);
    }
  };
  walk(0.2f, 30);
  EXPECT_NEAR(s.object("Maniac").transform().position().z, 8, 0.6f);
  // Back to z -6, well clear of the box, so that the next walk is a new entry and not a continued
  // overlap.
  walk(-0.2f, 30);  // out again
  // Put back by hand, since he is already at "Spot": without this the last check would pass even
  // if the second visit did nothing.
  s.object("Maniac").transform().set_position({0, 0, -20});
  s.w.frame(ManiacStage::kFrame);
  walk(0.2f, 30);
  EXPECT_NEAR(s.object("Maniac").transform().position().z, 8, 0.6f);
}

TEST(MonsterBreathing, EachLoopStartsOnceAndSwitchesTheOther) {
  ManiacStage s;
  // The player is kept far off in the corner so that the maniac's own chase does not switch the
  // breathing while the test calls it directly.
  ASSERT_NO_FATAL_FAILURE(s.build(ManiacPlace(), PlayerPlace({20, 0, 20})));
  s.w.frame(ManiacStage::kFrame);
  auto& source = s.script<nw::AudioSource>("Maniac/Breath");
  // Loaded but quiet at start.
  EXPECT_EQ(source.clip.path(), "assets/sounds/maniac_breath_walk.ogg");
  EXPECT_FALSE(source.is_playing());
  s.breathing().Hunting();
  EXPECT_EQ(source.clip.path(), "assets/sounds/maniac_breath_hunt.ogg");
  EXPECT_TRUE(source.is_playing());
  s.run(0.3);
  const float into = source.time();
  // No frame runs between the two readings of the clock, so the times must match exactly; a
  // restarted loop would be back at 0 instead of about 0.3 seconds in.
  s.breathing().Hunting();  // already hunting: the loop goes on where it was
  EXPECT_FLOAT_EQ(source.time(), into);
  s.breathing().Walking();
  EXPECT_EQ(source.clip.path(), "assets/sounds/maniac_breath_walk.ogg");
  EXPECT_TRUE(s.breathing().walking);
  EXPECT_FALSE(s.breathing().hunting);
}

// Distances of 2.4 and 2.6 straddle the limit of 2.5. A blow that lands costs ten, so health goes
// from 100 to 90, and one that misses leaves it at 100.
TEST(ManiacSounds, TheModelsHitPlayerLandsOnlyWithinTwoAndAHalfUnits) {
  // Both model scripts forward the blow; the breath script also keeps its own clips.
  const char* breather = R"({"name": "Breather", "components": [{"type": "AudioSource", "play_on_awake": false},
      {"type": "maniacBreath", "mom": "Maniac", "breathSlow": "assets/sounds/maniac_breath_walk.ogg",
       "breathFast": "assets/sounds/maniac_breath_hunt.ogg"}]})";
  struct Case {
    const char* holder;
    float distance;
    float health_after;
  };
  const Case cases[] = {{"Maniac/Model", 2.4f, 90}, {"Maniac/Model", 2.6f, 100}, {"Breather", 2.4f, 90}, {"Breather", 2.6f, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.holder) + " at " + std::to_string(c.distance));
    ManiacStage s;
    ASSERT_NO_FATAL_FAILURE(s.build(ManiacPlace(), PlayerPlace({0, 0, c.distance}), breather));
    s.w.frame(ManiacStage::kFrame);
    // The result is asserted first, so an unchanged 100 in the 2.6 cases is not taken for a miss
    // when the message itself failed.
    ASSERT_TRUE(s.w.send_message(s.object(c.holder), "hitPlayer"));
    EXPECT_FLOAT_EQ(s.health().health, c.health_after);
  }
}

TEST(ManiacSounds, ClipEventsPlayTheirSounds) {
  ManiacStage s;
  ASSERT_NO_FATAL_FAILURE(s.build(ManiacPlace(), PlayerPlace({20, 0, 20}),
                                  R"({"name": "Breather", "components": [{"type": "AudioSource", "play_on_awake": false},
      {"type": "maniacBreath", "mom": "Maniac", "breathSlow": "assets/sounds/maniac_breath_walk.ogg",
       "breathFast": "assets/sounds/maniac_breath_hunt.ogg"}]})"));
  s.w.frame(ManiacStage::kFrame);
  auto& breath = s.script<nw::AudioSource>("Breather");
  EXPECT_EQ(breath.clip.path(), "assets/sounds/maniac_breath_walk.ogg");
  EXPECT_FALSE(breath.is_playing());
  struct Case {
    const char* holder;
    const char* op;
    const char* clip;
  };
  // The fast clip comes first because the breather starts with the slow one loaded; in this order
  // both breath cases have to change the clip.
  const Case cases[] = {{"Breather", "maniacBreathFast", "assets/sounds/maniac_breath_hunt.ogg"},
                        {"Breather", "maniacBreathSlow", "assets/sounds/maniac_breath_walk.ogg"},
                        {"Maniac/Model", "ManiacScream", "assets/sounds/maniac_scream.ogg"},
                        {"Maniac/Model", "maniacSeePlayer", "assets/sounds/maniac_roar.ogg"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    auto& source = s.script<nw::AudioSource>(c.holder);
    // The cases share a source per holder, so it is silenced first; otherwise a sound left from
    // the case before could satisfy the playing check.
    source.stop();
    ASSERT_TRUE(s.w.send_message(s.object(c.holder), c.op));
    EXPECT_EQ(source.clip.path(), c.clip);
    EXPECT_TRUE(source.is_playing());
  }
}

}  // namespace
}  // namespace antagonists_test
