/*
 * Drives coroutine routines on a World whose time is stepped by hand, and checks when they resume,
 * stop or fail. The Timer script supplies the coroutine bodies, which leave their evidence in its
 * log, in a caller's counter or in a caller's vector. The fixture builds a new World and Timer for
 * each test, so times and routine counts start from zero.
 */
#include <gtest/gtest.h>

#include "tests/support/world_helpers.h"

using namespace nw;

namespace {

struct Timer : Behaviour {
  NW_TYPE(Timer, Behaviour)
  std::vector<std::string> log;
  Ref<GameObject> target;
  void describe(Describe& d) override { d.field("target", target); }

  Routine wait_then(std::string tag, double seconds) {
    // Times are logged in whole hundredths. Adding 0.5 before the truncating cast rounds to the
    // nearest, so 0.9999 s becomes 100.49 and is logged as 100, not 99.
    log.push_back(tag + ":begin@" + std::to_string(static_cast<int>(time().time() * 100 + 0.5)));
    co_await wait_seconds(seconds);
    log.push_back(tag + ":end@" + std::to_string(static_cast<int>(time().time() * 100 + 0.5)));
  }
  // The loop has no exit, so the routine ends only when it is stopped from outside; counter must
  // live until then.
  Routine each_frame(int* counter) {
    while (true) {
      ++*counter;
      co_await next_frame();
    }
  }
  Routine at_frame_end(std::vector<std::string>* order) {
    co_await end_of_frame();
    order->push_back("end-of-frame");
  }
  Routine uses_target() {
    co_await wait_seconds(0.1);
    log.push_back("before");
    target->set_active(true);  // empty: the step ends here
    log.push_back("after");
  }
  Routine outer() {
    log.push_back("outer:start");
    // The inner routine runs up to its own wait inside start_routine, so its begin entry is logged
    // before outer suspends.
    co_await wait_for(start_routine(wait_then("inner", 0.5)));
    log.push_back("outer:done");
  }
  void update() override { if (order) order->push_back("update"); }
  std::vector<std::string>* order = nullptr;
};

struct Routines : ::testing::Test {
  World w;
  GameObject* obj = nullptr;
  Timer* t = nullptr;
  void SetUp() override {
    obj = &w.create("T");
    t = &obj->add_component<Timer>();
  }
};

TEST_F(Routines, RunAtOnceUpToTheFirstWaitThenOnGameTime) {
  t->start_routine(t->wait_then("a", 1.0));
  ASSERT_EQ(t->log.size(), 1u);
  EXPECT_EQ(t->log[0], "a:begin@0");
  // The steps bracket the 1.0 s wait: 0.98 s is too short, and 0.04 s more makes 1.02 s.
  nw::test::step(w, 0.98);
  EXPECT_EQ(t->log.size(), 1u);
  nw::test::step(w, 0.04);
  ASSERT_EQ(t->log.size(), 2u);
  EXPECT_EQ(t->log[1], "a:end@100");
}

TEST_F(Routines, SeveralInstancesRunSideBySide) {
  t->start_routine(t->wait_then("a", 0.5));
  nw::test::step(w, 0.2);
  t->start_routine(t->wait_then("b", 0.5));
  nw::test::step(w, 1.0);
  // The second routine starts at 0.2 s and waits its own 0.5 s, hence 20 and 70.
  EXPECT_EQ(t->log, (std::vector<std::string>{"a:begin@0", "b:begin@20", "a:end@50", "b:end@70"}));
}

TEST_F(Routines, TimeScaleZeroHoldsThem) {
  t->start_routine(t->wait_then("a", 0.5));
  w.time().set_scale(0);
  nw::test::step(w, 5.0);
  EXPECT_EQ(t->log.size(), 1u);
  w.time().set_scale(1);
  nw::test::step(w, 0.6);
  EXPECT_EQ(t->log.size(), 2u);
}

TEST_F(Routines, StopWhenTheObjectIsDeactivatedOrDestroyedButNotWhenDisabled) {
  int frames = 0;
  t->start_routine(t->each_frame(&frames));
  nw::test::step(w, 0.1);
  int seen = frames;
  EXPECT_GT(seen, 1);
  t->set_enabled(false);  // a disabled script keeps its routines
  nw::test::step(w, 0.1);
  EXPECT_GT(frames, seen);
  obj->set_active(false);
  // The count is read again here because the disabled script went on counting until the
  // deactivation.
  seen = frames;
  nw::test::step(w, 0.1);
  EXPECT_EQ(frames, seen);
  obj->set_active(true);  // and they do not come back
  nw::test::step(w, 0.1);
  EXPECT_EQ(frames, seen);
  EXPECT_EQ(w.routine_count(), 0u);

  // A 10 s wait cannot finish within one 0.02 s frame, so a count of zero shows that destroying
  // the object ended it.
  t->start_routine(t->wait_then("z", 10));
  w.destroy(*obj);
  w.frame(0.02f);
  EXPECT_EQ(w.routine_count(), 0u);
}

TEST_F(Routines, EndOfFrameRunsAfterTheTicks) {
  std::vector<std::string> order;
  t->order = &order;
  t->start_routine(t->at_frame_end(&order));
  w.frame(0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"update", "end-of-frame"}));
}

TEST_F(Routines, WaitingForAnotherRoutine) {
  t->start_routine(t->outer());
  nw::test::step(w, 0.4);
  EXPECT_EQ(t->log.back(), "inner:begin@0");
  nw::test::step(w, 0.2);
  EXPECT_EQ(t->log.back(), "outer:done");
}

TEST_F(Routines, MissingReferenceEndsOnlyItsOwnStep) {
  t->start_routine(t->uses_target());
  int frames = 0;
  t->start_routine(t->each_frame(&frames));
  nw::test::step(w, 0.2);
  EXPECT_EQ(t->log, (std::vector<std::string>{"before"}));
  EXPECT_EQ(w.missing_reference_count(), 1);
  EXPECT_TRUE(w.log().contains("missing reference: Timer.target"));
  int seen = frames;
  nw::test::step(w, 0.1);
  EXPECT_GT(frames, seen);  // the rest of the world runs on
}

}  // namespace
