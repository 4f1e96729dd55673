/*
 * Checks when a clip's events call operations on the object's scripts. AnimStage's ClipListener
 * declares the operations and counts the calls, and each test steps the world past the event times
 * and compares the counts. Every make call adds a new listener, so the counts start again from 0
 * for each object.
 */
#include <gtest/gtest.h>

#include "tests/anim/anim_fixture.h"

using namespace nw;
using nw::test::AnimStage;

namespace {

// The length is given because otherwise the clip would end with its last event, at 0.5 s.
std::string stepping(const char* wrap) {
  return std::string(R"({"clips": {"walk": {"wrap": ")") + wrap + R"(", "length": 1, "events": [{"time": 0.5, "call": "step"}]}}})";
}

TEST_F(AnimStage, EventAtHalfASecondCallsItsOperationOncePerPass) {
  Animation& once = make(stepping("once"));
  once.play("walk");
  // 0.48 s stops just short of the event, and 0.04 s more steps over it.
  run(0.48);
  EXPECT_EQ(listener->steps, 0);
  run(0.04);
  EXPECT_EQ(listener->steps, 1);
  run(1.0);
  EXPECT_EQ(listener->steps, 1);

  Animation& loop = make(stepping("loop"), "Walker");
  loop.play("walk");
  // The event falls at 0.5 s and 1.5 s. The third pass would reach it at 2.5 s, after this run.
  run(2.2);
  EXPECT_EQ(listener->steps, 2);

  Animation& hold = make(stepping("hold"), "Holder");
  hold.play("walk");
  run(3.0);
  // A held clip goes on playing at its end but does not pass the event again.
  EXPECT_EQ(listener->steps, 1);
  EXPECT_TRUE(hold.is_playing("walk"));
}

TEST_F(AnimStage, EventsAtTheEndsWithArgumentsAndLongFrames) {
  Animation& a = make(R"({"clips": {"attack": {"length": 1, "events": [
      {"time": 0, "call": "hitPlayer", "arg": 3}, {"time": 1, "call": "step"}, {"time": 0.5, "call": "step"}]}}})");
  a.play("attack");
  w.frame(0.02f);
  EXPECT_EQ(listener->hits, 1);
  EXPECT_EQ(listener->last_hit, 3);
  // Frames longer than the gaps between events still fire each event once.
  w.frame(0.3f);
  w.frame(0.3f);
  EXPECT_EQ(listener->steps, 1);
  w.frame(0.3f);
  w.frame(0.3f);
  EXPECT_EQ(listener->steps, 2);
  EXPECT_EQ(listener->hits, 1);
  EXPECT_FALSE(a.is_playing());
}

TEST_F(AnimStage, NoEventsWhileTimeStandsStill) {
  Animation& a = make(stepping("loop"));
  a.play("walk");
  w.time().set_scale(0);
  run(2.0);
  EXPECT_EQ(listener->steps, 0);
  EXPECT_TRUE(a.is_playing("walk"));
  w.time().set_scale(1);
  // Scaled time starts again from 0, so 0.6 s pass the event once. The 2 s at a standstill did not
  // count.
  run(0.6);
  EXPECT_EQ(listener->steps, 1);
}

TEST_F(AnimStage, AnEventMayPlayAnotherClip) {
  Animation& a = make(R"({"clips": {
      "open":  {"length": 0.5, "events": [{"time": 0.5, "call": "startClosing"}]},
      "close": {"wrap": "hold", "length": 1}}})");
  a.play("open");
  // The event sits on the end of "open", so "close" is started while "open" is finishing. That
  // finish must not stop the new clip.
  run(0.6);
  EXPECT_FALSE(a.is_playing("open"));
  EXPECT_TRUE(a.is_playing("close"));
}

TEST_F(AnimStage, AnEventNobodyTakesIsReportedOnce) {
  Animation& a = make(R"({"clips": {"scream": {"wrap": "loop", "length": 0.2, "events": [{"time": 0.1, "call": "ManiacScream"}]}}})");
  a.play("scream");
  // The 0.2 s loop passes its event about five times in this run, yet the missing operation is
  // logged once.
  run(1.0);
  int lines = 0;
  for (auto& l : w.log().lines()) lines += l.text.find("\"ManiacScream\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
