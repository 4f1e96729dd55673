// The one-shot scares: triggers that fire only for the player and take
// themselves away, removers that count from their own first showing, the bats
// that hide two seconds after every showing, and the face that flashes once.
#include <gtest/gtest.h>

#include <functional>

#include "antagonists/MomHead.h"
#include "platform/anim/animation.h"
#include "platform/physics/components.h"
#include "tests/antagonists/stage.h"

namespace antagonists_test {
namespace {

// The player 4 units in front of a trigger volume at the origin, and the
// things the triggers act on. The big head's trigger and the second eye do
// nothing; they are here because the scene names them.
const char* kScares = R"(
  {"name": "Player", "tag": "Player", "position": [0, -0.05, -4],
   "components": [{"type": "CharacterController", "height": 2, "radius": 0.4, "center": [0, 1, 0]}]},
  {"name": "Crate", "position": [0, 4, 0], "active": false,
   "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": "Rigidbody"}]},
  {"name": "MomFly", "active": false, "components": [{"type": "selfDestructMomFly", "head": "MomFly"}]},
  {"name": "Bats", "active": false, "components": [{"type": "destroyBats"}]},
  {"name": "NosHead", "components": [{"type": "Animation", "clips": "tests/antagonists/data/scare_clips.json"},
                                     {"type": "TriggerBigHead"}, {"type": "EnemyEye2"}]},
  {"name": "Sounds", "components": [{"type": "soundEffects", "soundScary": "assets/sounds/scary_sting.ogg"}]})";

// `script` is one whole component entry, placed beside the collider on the same object. The volume
// reaches from -1 to 1 in x and z and from the ground to height 2, so both the walking player and
// the falling crate pass into it.
std::string triggerWith(const std::string& script) {
  return R"({"name": "Trigger", "position": [0, 1, 0], "components": [
      {"type": "BoxCollider", "is_trigger": true, "size": [2, 2, 2]}, )" + script + "]}";
}

struct ScareStage : Stage {
  void build(const std::string& trigger_script) {
    load(floor_object() + "," + kScares + "," + triggerWith(trigger_script));
  }
  // Thirty steps of 0.2 ask for 6 units from z = -4. The capsule's radius of 0.4 meets the
  // volume's near face at z = -1.4, after about 13 steps. A frame follows each step so that the
  // world sees the positions on the way, not just the last one.
  void walkIn() {
    auto& walker = script<nw::CharacterController>("Player");
    for (int i = 0; i < 30; ++i) {
      walker.move({0, 0, 0.2f});
      w.frame(kFrame);
    }
  }
  // The crate stays inactive until now so that it cannot fall early. From height 4 it drops
  // through the volume to the floor in under a second at ordinary gravity, well within the 1.5 s.
  void dropCrate() {
    object("Crate").set_active(true);
    run(1.5);
  }
  // Asks the world directly because object() reports a failure and throws when the name is
  // missing, which here is the expected result.
  bool triggerGone() { return w.find_any("Trigger") == nullptr; }
};

TEST(ScareTriggers, FireOnlyForThePlayerAndRemoveWhatTheyName) {
  struct Case {
    const char* script;
    // What a firing shows: the object now active, or the clip now playing.
    std::function<bool(ScareStage&)> fired;
  };
  // MomFly and Bats start inactive, so finding them active means that the trigger showed them.
  const Case cases[] = {
      {R"({"type": "TriggerMomFly", "momFly": "MomFly"})", [](ScareStage& s) { return s.object("MomFly").active_self(); }},
      {R"({"type": "TriggerBats", "bats": "Bats", "triggerHolder": "Trigger"})",
       [](ScareStage& s) { return s.object("Bats").active_self(); }},
      {R"({"type": "triggerNosHead", "nosHead": "NosHead", "trigger": "Trigger", "soundHolder": "Sounds"})",
       [](ScareStage& s) { return s.script<nw::Animation>("NosHead").is_playing("NosHead"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A new world for each case: a firing removes the trigger and changes its target, which would
    // spoil the next case.
    ScareStage s;
    ASSERT_NO_FATAL_FAILURE(s.build(c.script));
    s.w.frame(Stage::kFrame);
    // The crate has to come before the player, since the trigger is gone once he has set it off.
    s.dropCrate();
    EXPECT_FALSE(c.fired(s));
    EXPECT_FALSE(s.triggerGone());
    // Counted after the crate and before the walk, so that the check below measures what the
    // firing alone added. Only the third script's text contains "NosHead", so it alone expects one
    // voice more.
    const size_t quiet = s.voices();
    // The walk lasts 0.6 s, so the bats are checked before their two-second hiding and MomFly
    // before its four-second removal.
    s.walkIn();
    EXPECT_TRUE(c.fired(s));
    EXPECT_TRUE(s.triggerGone());
    // Only the nodding head comes with a sting.
    EXPECT_EQ(s.voices(), quiet + (std::string(c.script).find("NosHead") != std::string::npos ? 1 : 0));
  }
}

// In the table above triggerHolder names the trigger itself; here it names NosHead, which shows
// that the removal follows the field and not the object carrying the script.
TEST(ScareTriggers, TheBatsTriggerRemovesTheObjectItNamesEvenWhenItIsAnother) {
  ScareStage s;
  ASSERT_NO_FATAL_FAILURE(s.load(floor_object() + "," + kScares + "," +
                                 triggerWith(R"({"type": "TriggerBats", "bats": "Bats", "triggerHolder": "NosHead"})")));
  s.walkIn();
  EXPECT_TRUE(s.object("Bats").active_self());
  EXPECT_EQ(s.w.find_any("NosHead"), nullptr);
  EXPECT_FALSE(s.triggerGone());
}

TEST(ScareRemovers, RemoveTheirHeadFourSecondsAfterTheirOwnFirstShowing) {
  struct Case {
    const char* script;
    double shown_at;
  };
  // The late showings tell the two possible starting points apart. Counted from the load, a head
  // shown at 1.5 s would go 2.5 s later and fail the check at 3.9 s.
  for (Case c : {Case{"selfDestructMomFly", 0}, Case{"selfDestructMomFly", 1.5}, Case{"DestroyHead", 0}, Case{"DestroyHead", 1.5}}) {
    SCOPED_TRACE(std::string(c.script) + " shown at " + std::to_string(c.shown_at));
    Stage s;
    ASSERT_NO_FATAL_FAILURE(s.load(std::string(R"({"name": "Head"}, {"name": "Holder", "active": )") +
                                   (c.shown_at > 0 ? "false" : "true") + R"(, "components": [{"type": ")" + c.script +
                                   R"(", "head": "Head"}]})"));
    if (c.shown_at > 0) {
      s.run(c.shown_at);
      s.object("Holder").set_active(true);
    }
    s.run(3.9);
    EXPECT_NE(s.w.find_any("Head"), nullptr);
    s.run(0.2);
    EXPECT_EQ(s.w.find_any("Head"), nullptr);
  }
}

// Hiding leaves the object in the world, so the `bats` reference stays good for both rounds. They
// show at 0.5 s and are hidden by 2.6 s, then show at 3.6 s and are hidden by 5.7 s; a count begun
// only once would leave the second showing up.
TEST(DestroyBats, HideTwoSecondsAfterEveryShowing) {
  Stage s;
  ASSERT_NO_FATAL_FAILURE(s.load(R"({"name": "Bats", "active": false, "components": [{"type": "destroyBats"}]})"));
  nw::GameObject& bats = s.object("Bats");
  s.run(0.5);
  bats.set_active(true);
  s.run(1.9);
  EXPECT_TRUE(bats.active_self());
  s.run(0.2);
  EXPECT_FALSE(bats.active_self());
  s.run(1.0);
  bats.set_active(true);
  s.run(1.9);
  EXPECT_TRUE(bats.active_self());
  s.run(0.2);
  EXPECT_FALSE(bats.active_self());
}

TEST(MomHead, FlashesTheFaceForATenthOfASecondOnlyOnce) {
  Stage s;
  ASSERT_NO_FATAL_FAILURE(s.load(R"({"name": "Face", "active": false},
      {"name": "Head", "components": [{"type": "MomHead", "momFaceScare": "Face"}]})"));
  MomHead& head = s.script<MomHead>("Head");
  nw::GameObject& face = s.object("Face");
  s.run(0.5);
  EXPECT_FALSE(face.active_self());
  head.faceReady = true;
  s.w.frame(Stage::kFrame);
  EXPECT_TRUE(face.active_self());
  EXPECT_FALSE(head.faceReady);
  // Three frames each: the face is still up 0.06 s after the frame that showed it and gone by 0.12
  // s, which brackets the tenth of a second.
  s.run(0.06);
  EXPECT_TRUE(face.active_self());
  s.run(0.06);
  EXPECT_FALSE(face.active_self());
  EXPECT_TRUE(head.faceNot);
  head.faceReady = true;
  s.run(0.5);
  EXPECT_FALSE(face.active_self());
}

}  // namespace
}  // namespace antagonists_test
