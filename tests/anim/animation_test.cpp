/*
 * Plays clips on a real world and checks the pose, the clip's time and the playing state after a
 * known stretch of frames. Each test builds an object from clip JSON through AnimStage, starts a
 * clip by play, cross_fade or the automatic start, steps the world, then reads the transform, the
 * listener's fields or the log. Expected values follow from the keys and the time run, so changing
 * a key, a speed or a run length means working them out again. Each make call points obj and
 * listener at the newest object, which is also the one x() reads.
 */
#include <gtest/gtest.h>

#include "tests/anim/anim_fixture.h"

using namespace nw;
using nw::test::AnimStage;

namespace {

// x goes 0 -> 10 over one second.
std::string slide(const char* wrap) {
  // The wrap name is spliced between two raw strings: the first ends with the quote that opens it,
  // the second starts with the one that closes it.
  return std::string(R"({"clips": {"slide": {"wrap": ")") + wrap +
         R"(", "tracks": [{"property": "position", "keys": [[0, [0,0,0]], [1, [10,0,0]]]}]}}})";
}

// A wrap mode and what it must look like 1.5 s into the one-second clip.
struct WrapCase {
  const char* wrap;
  bool playing_after;  // after 1.5 s
  float x_after;
};

class WrapModes : public AnimStage, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModes, EndOfClip) {
  const WrapCase& c = GetParam();
  Animation& a = make(slide(c.wrap));
  ASSERT_TRUE(a.play("slide"));
  EXPECT_TRUE(a.is_playing("slide"));  // from the frame play is called in
  run(0.5);
  EXPECT_NEAR(x(), 5, 0.05);
  run(1.0);
  EXPECT_EQ(a.is_playing("slide"), c.playing_after);
  EXPECT_EQ(a.is_playing(), c.playing_after);
  // At 1.5 s "once" has stopped at 10 and "hold" rests at 10 while still playing. "loop" is 0.5 s
  // into its second pass, so x is 5.
  EXPECT_NEAR(x(), c.x_after, 0.05);
  run(1.0);  // once and hold keep their last pose
  // The name is a C string, so it is made a std::string to compare text and not pointers. "loop"
  // is left out because at 2.5 s it is in the middle of a pass.
  if (std::string(c.wrap) != "loop") {
    EXPECT_NEAR(x(), 10, 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Clip, WrapModes,
                         ::testing::Values(WrapCase{"once", false, 10}, WrapCase{"loop", true, 5}, WrapCase{"hold", true, 10}),
                         [](const auto& info) { return std::string(info.param.wrap); });

TEST_F(AnimStage, PlayingAClipStopsTheOthersAndAPlayingClipIsNotRestarted) {
  Animation& a = make(R"({"clips": {
    "open":  {"tracks": [{"property": "rotation", "keys": [[0, [0,0,0]], [1, [0,-90,0]]]}]},
    "close": {"tracks": [{"property": "rotation", "keys": [[0, [0,-90,0]], [1, [0,0,0]]]}]}}})");
  a.play("open");
  run(0.5);
  // Asking again every frame (as a walking script does) lets it run on.
  for (int i = 0; i < 10; ++i) {
    a.play("open");
    w.frame(0.02f);
  }
  // 0.5 s and ten frames of 0.02 s make 0.7 s. Had each play call restarted the clip, the time
  // would be near 0.
  EXPECT_NEAR(a.state("open").time, 0.7, 1e-3);
  a.play("close");
  // The switch takes effect inside play, before another frame has run.
  EXPECT_FALSE(a.is_playing("open"));
  EXPECT_TRUE(a.is_playing("close"));
  run(1.0);
  EXPECT_FALSE(a.is_playing());
  EXPECT_NEAR(angle_between(obj->transform().local_rotation(), Quat::identity()), 0, 0.1);
  // A finished clip plays again from its start.
  a.play("close");
  // Read before the next frame, so the rewind must come from play itself.
  EXPECT_EQ(a.state("close").time, 0);
}

TEST_F(AnimStage, DoorClipHoldsWhileTimeScaleIsZero) {
  Animation& a = make(R"({"clips": {"doorOpenR": {"tracks": [
      {"property": "rotation", "keys": [[0, [0,0,0]], [1, [0,-90,0]]]}]}}})");
  a.play("doorOpenR");
  run(0.5);
  // Half of the one-second turn to -90 degrees is -45.
  Quat halfway = obj->transform().local_rotation();
  EXPECT_NEAR(angle_between(halfway, Quat::euler(0, -45, 0)), 0, 0.1);
  w.time().set_scale(0);
  // Three seconds of real time would finish the clip three times over, but clips run on scaled
  // time. The clip must stay playing, with its pose unmoved.
  run(3.0);
  EXPECT_TRUE(a.is_playing("doorOpenR"));
  EXPECT_NEAR(angle_between(obj->transform().local_rotation(), halfway), 0, 1e-3);
  w.time().set_scale(1);
  // 0.5 s before the stop and 0.6 s after it come to 1.1 s, just past the end.
  run(0.6);
  EXPECT_FALSE(a.is_playing("doorOpenR"));
  EXPECT_NEAR(angle_between(obj->transform().local_rotation(), Quat::euler(0, -90, 0)), 0, 0.1);
}

TEST_F(AnimStage, SpeedScalesTheClipAndRunsItBackwards) {
  Animation& a = make(slide("once"));
  a.state("slide").speed = 0.8f;
  a.play("slide");
  run(1.0);
  EXPECT_TRUE(a.is_playing("slide"));
  // 1.0 s at speed 0.8 brings the clip to 0.8, still short of its end. The next 0.26 s add 0.208,
  // which takes it past 1.
  EXPECT_NEAR(a.state("slide").time, 0.8, 1e-3);
  run(0.26);
  EXPECT_FALSE(a.is_playing("slide"));

  a.state("slide").speed = -2;  // starts from the end, runs to the first pose
  a.play("slide");
  // Running back from 1 at speed -2, 0.24 s take off 0.48. The clip is then at 0.52 and x at 5.2.
  // Another 0.3 s would take off 0.6, more than is left, so it stops on the first pose.
  run(0.24);
  EXPECT_NEAR(x(), 5.2, 0.05);
  run(0.3);
  EXPECT_FALSE(a.is_playing("slide"));
  EXPECT_NEAR(x(), 0, 1e-4);
}

TEST_F(AnimStage, CrossFadeFromWalkToIdleBlendsFromTheCurrentPose) {
  // Walk holds x at 10; idle holds x at 0 and also scales the object, which walk leaves alone.
  Animation& a = make(R"({"clips": {
    "Walk": {"wrap": "loop", "length": 1, "tracks": [{"property": "position", "keys": [[0, [10,0,0]], [1, [10,0,0]]]}]},
    "idle": {"wrap": "loop", "length": 2, "tracks": [{"property": "position", "keys": [[0, [0,0,0]]]},
                                                    {"property": "scale", "keys": [[0, [2,2,2]]]}]}}})");
  a.play("Walk");
  run(0.2);
  EXPECT_NEAR(x(), 10, 1e-4);
  // Asked every frame, as the maniac does: the fade is not restarted.
  for (int i = 0; i < 8; ++i) {
    a.cross_fade("idle", 0.3f);
    w.frame(0.02f);
  }
  // Eight frames are 0.16 s of a 0.3 s fade, so idle weighs about 0.53 and x has dropped from 10
  // to about 4.67. A fade restarted by each call would hardly have moved.
  EXPECT_NEAR(x(), 10 - 10 * 0.16f / 0.3f, 0.05);
  // Walk has no scale track, so the blend starts from the object's own scale of 1 and is about
  // 1.53 on the way to 2.
  EXPECT_NEAR(obj->transform().local_scale().x, 1 + 0.16f / 0.3f, 0.02);
  EXPECT_TRUE(a.is_playing("Walk"));  // fading out still counts as playing
  EXPECT_TRUE(a.is_playing("idle"));
  for (int i = 0; i < 8; ++i) {
    a.cross_fade("idle", 0.3f);
    w.frame(0.02f);
  }
  // Sixteen frames are 0.32 s, past the fade's 0.3 s, so Walk has stopped and idle has the full
  // weight.
  EXPECT_FALSE(a.is_playing("Walk"));
  EXPECT_TRUE(a.is_playing("idle"));
  EXPECT_NEAR(x(), 0, 1e-4);
  EXPECT_NEAR(obj->transform().local_scale().x, 2, 1e-4);
  EXPECT_FLOAT_EQ(a.state("idle").weight(), 1);
}

TEST_F(AnimStage, UnknownClipsAreRefusedAndReportedOnce) {
  Animation& a = make(slide("once"));
  EXPECT_FALSE(a.play("Slide"));  // names are case-sensitive
  EXPECT_FALSE(a.play("Slide"));
  EXPECT_FALSE(a.cross_fade("nothing"));
  EXPECT_FALSE(a.is_playing("Slide"));
  EXPECT_EQ(a.length("Slide"), 0);
  EXPECT_FLOAT_EQ(a.length("slide"), 1);
  // find_state answers an unknown name with null, while state throws. Callers unsure of a name
  // need the first.
  EXPECT_EQ(a.find_state("Slide"), nullptr);
  EXPECT_THROW(a.state("Slide"), MissingReference);
  int lines = 0;
  // Each matching line adds 1. The name was asked for in several ways above, yet it may be logged
  // just once. "nothing" is another name and is not counted.
  for (auto& l : w.log().lines()) lines += l.text.find("\"Slide\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(AnimStage, DefaultClipPlaysAutomaticallyAtStart) {
  Animation& a = make(slide("hold"));
  a.clip = "slide";
  // Naming a default clip does not start it. That happens when the object starts, on its first
  // frame.
  EXPECT_FALSE(a.is_playing());
  w.frame(0.02f);
  EXPECT_TRUE(a.is_playing("slide"));

  Animation& quiet = make(slide("hold"), "Quiet");
  quiet.clip = "slide";
  // Turned off before the object's first frame, while it can still stop the automatic start.
  quiet.play_automatically = false;
  w.frame(0.02f);
  EXPECT_FALSE(quiet.is_playing());
}

TEST_F(AnimStage, ChildTracksActiveStateAndMissingChildren) {
  Animation& a = make(R"({"clips": {"eyes": {"tracks": [
      {"path": "Lid", "property": "position", "keys": [[0, [0,0,0]], [1, [0,4,0]]]},
      {"path": "Lid/Glow", "property": "active", "keys": [[0, false], [0.5, true]]},
      {"path": "Nowhere", "property": "scale", "keys": [[0, [1,1,1]], [1, [2,2,2]]]}]}}})");
  // The children are made after the Animation but before play. Paths are relative to the animated
  // object, so "Lid/Glow" is a grandchild of Door.
  GameObject& lid = w.create("Lid", &obj->transform());
  GameObject& glow = w.create("Glow", &lid.transform());
  a.play("eyes");
  run(0.3);
  // An active track does not blend: it keeps the last key passed, false until 0.5 s. The position
  // track does blend, so y is 4 * 0.3 = 1.2.
  EXPECT_FALSE(glow.active_self());
  EXPECT_NEAR(lid.transform().local_position().y, 1.2, 0.05);
  run(0.3);
  EXPECT_TRUE(glow.active_self());
  // The missing child is reported once, naming the clip and the track; the rest plays on.
  int lines = 0;
  for (auto& l : w.log().lines())
    lines += l.text.find("\"eyes\"") != std::string::npos && l.text.find("Nowhere/scale") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// A property is the component, a field from its describe, and optionally a part of that field,
// such as "tint.g".
TEST_F(AnimStage, FieldTracksThroughTheScriptDeclaration) {
  Animation& a = make(R"({"clips": {"glow": {"tracks": [
      {"property": "ClipListener.openness", "keys": [[0, 0], [2, 1]]},
      {"property": "ClipListener.tint.g", "keys": [[0, 1], [2, 0]]},
      {"property": "ClipListener.stage", "keys": [[0, 0], [1, 3], [2, 7]]},
      {"property": "ClipListener.lit", "keys": [[0, false], [1.5, true]]},
      {"property": "ClipListener.steps.x", "keys": [[0, 1]]},
      {"property": "ClipListener.nothing", "keys": [[0, 1]]}]}}})");
  a.play("glow");
  run(1.2);
  // 1.2 s of 2 s is 0.6, so openness is 0.6 and the green part has fallen from 1 to 0.4.
  EXPECT_NEAR(listener->openness, 0.6, 0.02);
  EXPECT_NEAR(listener->tint.g, 0.4, 0.02);
  EXPECT_FLOAT_EQ(listener->tint.r, 1);  // only the part named is animated
  // Blending would give 3.8 here, on the way from 3 at 1 s to 7 at 2 s.
  EXPECT_EQ(listener->stage, 3);          // whole numbers step from key to key
  EXPECT_FALSE(listener->lit);
  run(0.4);
  EXPECT_TRUE(listener->lit);
  // An int has no part "x", so that track writes nothing. Both faulty tracks are logged, and the
  // good ones play on.
  EXPECT_EQ(listener->steps, 0);
  EXPECT_TRUE(w.log().contains("field \"steps\" has no part \"x\""));
  EXPECT_TRUE(w.log().contains("ClipListener has no field \"nothing\""));
}

}  // namespace
