/*
 * Checks how clip JSON becomes a ClipSet, and what is said when it can't. Good text is parsed and
 * its tracks are sampled directly, with no world involved. Bad texts run through a table, each
 * paired with a fragment its error must contain. The last test goes the whole way: a scene names a
 * clip file, the Animation component loads it, and the clip plays by itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/anim/anim_fixture.h"

using namespace nw;

namespace {

TEST(ClipFormat, ReadsTracksEventsAndDefaults) {
  auto set = nw::test::clips_from(R"({"clips": {"doorOpenR": {
      "tracks": [{"path": "Hinge", "property": "rotation", "keys": [[0, [0,0,0]], [1.25, [0,-90,0]]]},
                 {"property": "Image.color.a", "interpolation": "step", "keys": [[0, 1], [0.5, 0]]}],
      "events": [{"time": 0.75, "call": "ping"}, {"time": 0.25, "call": "pong", "arg": "x"}]}}})");
  ASSERT_TRUE(set);
  auto c = set->find("doorOpenR");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->wrap, WrapMode::Once);
  // The clip gives no length, so it is taken from the latest time in it: the key at 1.25, later
  // than the event at 0.75.
  EXPECT_FLOAT_EQ(c->length, 1.25f);  // the last key or event
  ASSERT_EQ(c->tracks.size(), 2u);
  EXPECT_EQ(c->tracks[0].width, 4);   // Euler keys kept as quaternions
  float q[4];
  // sample writes as many floats as the track is wide, so the buffer needs 4 here and 1 below.
  // 0.625 is half of 1.25, hence half of the -90 degree turn.
  c->tracks[0].sample(0.625f, q);
  EXPECT_NEAR(angle_between(Quat{q[0], q[1], q[2], q[3]}, Quat::euler(0, -45, 0)), 0, 0.1);
  // "Image.color.a" is split at its dots into component, field and member.
  EXPECT_EQ(c->tracks[1].component, "Image");
  EXPECT_EQ(c->tracks[1].field, "color");
  EXPECT_EQ(c->tracks[1].member, "a");
  float v;
  // A step track holds its key right up to the next one: still exactly 1 at 0.49, just before the
  // key at 0.5. Blending would give about 0.02.
  c->tracks[1].sample(0.49f, &v);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(c->events.size(), 2u);
  // The file lists "ping" at 0.75 first, so the events are sorted when read.
  EXPECT_EQ(c->events[0].op, "pong");  // in time order
  EXPECT_EQ(c->events[0].arg.kind, OpArg::String);
}

// A faulty clip text and the words its error must contain.
struct BadClip {
  const char* text;
  const char* says;
};

class ClipFormatProblems : public ::testing::TestWithParam<BadClip> {};

TEST_P(ClipFormatProblems, NameTheFileTheClipAndTheFault) {
  std::string error;
  // A failed parse returns a null set and fills in the error. The file name passed here is just a
  // label for messages: the text is given directly and no file is opened.
  EXPECT_FALSE(parse_clipset_text(GetParam().text, "anim/door.json", error));
  EXPECT_NE(error.find("anim/door.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// The event at 1.5 in a clip of length 1 is refused when read, since playback would never reach
// it. Keys must also agree in width: a scale needs three numbers, and a track whose first key is a
// single number can't have a pair next.
INSTANTIATE_TEST_SUITE_P(
    Clip, ClipFormatProblems,
    ::testing::Values(
        BadClip{R"({"clips": {"a": )", "not valid JSON"},
        BadClip{R"({"clip": {}})", "\"clips\" object"},
        BadClip{R"({"clips": {"a": {"wrap": "pingpong"}}})", "clip \"a\": \"wrap\""},
        BadClip{R"({"clips": {"a": {"speed": 2}}})", "unknown key \"speed\""},
        BadClip{R"({"clips": {"a": {"tracks": [{"property": "position", "keys": [[1, [0,0,0]], [0.5, [1,1,1]]]}]}}})",
                "time order"},
        BadClip{R"({"clips": {"a": {"tracks": [{"property": "scale", "keys": [[0, [1,1]]]}]}}})", "expected 3"},
        BadClip{R"({"clips": {"a": {"tracks": [{"property": "Image.color.a", "keys": [[0, 1], [1, [0,0]]]}]}}})", "expected 1"},
        BadClip{R"({"clips": {"a": {"tracks": [{"property": "colour", "keys": [[0, 1]]}]}}})", "property \"colour\""},
        BadClip{R"({"clips": {"a": {"tracks": [{"property": "position", "keys": []}]}}})", "no \"keys\""},
        BadClip{R"({"clips": {"a": {"length": 1, "events": [{"time": 1.5, "call": "step"}]}}})", "never fire"},
        BadClip{R"({"clips": {"a": {"events": [{"time": 0.5}]}}})", "\"call\""}));

TEST(ClipFormat, SceneLoadsClipSetsAndReportsMissingOnes) {
  World w;
  register_anim(w);
  std::string file = (std::filesystem::temp_directory_path() / "nw_anim_spin.json").string();
  {
    // The inner block closes the stream, so that the file is fully written before the scene load
    // reads it.
    std::ofstream out(file);
    // The full turn is cut into quarter turns because 0 and 360 degrees are the same rotation:
    // with just those two keys the blend would not turn at all.
    out << R"({"clips": {"spin": {"wrap": "loop", "tracks": [{"property": "rotation",
             "keys": [[0, [0,0,0]], [1, [0,90,0]], [2, [0,180,0]], [3, [0,270,0]], [4, [0,360,0]]]}]}}})";
  }
  std::string scene = R"({"scene": "S", "objects": [{"name": "Fan", "components": [
      {"type": "Animation", "clips": ")" + file + R"(", "clip": "spin"}]}]})";
  ASSERT_TRUE(nw::test::load_scene_text(w, scene));
  // The scene sets "clip", so the fan starts by itself. One second reaches the second key, 90
  // degrees.
  nw::test::step(w, 1.0);
  Ref<GameObject> fan = w.find("Fan");
  EXPECT_NEAR(angle_between(fan->transform().rotation(), Quat::euler(0, 90, 0)), 0, 0.5);

  std::string missing = R"({"scene": "T", "objects": [{"name": "Fan", "components": [
      {"type": "Animation", "clips": "/nonexistent/fan.json"}]}]})";
  std::string problems;
  // A missing clip file makes the load return false, and the report names both the path and the
  // component's field.
  EXPECT_FALSE(nw::test::load_scene_text(w, missing, &problems));
  EXPECT_NE(problems.find("/nonexistent/fan.json"), std::string::npos) << problems;
  EXPECT_NE(problems.find("Animation.clips"), std::string::npos) << problems;
  std::remove(file.c_str());
}

}  // namespace
