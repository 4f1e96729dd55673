/*
 * Pins down when a `World` calls its scripts and when objects come and go. `Recorder` scripts add
 * "label.callback" entries to one shared `trace()`, and the tests clear it just before the stretch
 * they want to look at. Some effects are immediate, such as awake, enable and disable on an active
 * object; start waits for a frame and destruction for a frame's end. Time is driven by hand with
 * `frame` or `step`, so due physics steps and timed calls can be counted exactly.
 */
#include <gtest/gtest.h>

#include "tests/core/recorder.h"
#include "tests/support/world_helpers.h"

using namespace nw;
using nw::test::Recorder;
using nw::test::trace;

namespace {

// Copies the entries that begin with `prefix`, in their order. Searching backwards from position 0
// can match only at the very start, so a prefix found further inside an entry doesn't count.
std::vector<std::string> only(const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& s : trace())
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

struct Lifecycle : ::testing::Test {
  void SetUp() override {
    // The trace outlives a test, and taking down the previous test's world can add entries of its
    // own, so it is emptied before each one.
    trace().clear();
    w.types().add<Recorder>();
  }
  World w;
};

TEST_F(Lifecycle, CallbacksFollowTheFrameOrder) {
  GameObject& o = w.create("A");
  auto& r = o.add_component<Recorder>();
  // The label is set after awake and enable have run, which is why those two entries still carry
  // the default "r".
  r.label = "a";
  // Loaded and enabled run at once; start-up waits for the first frame.
  EXPECT_EQ(trace(), (std::vector<std::string>{"r.awake", "r.enable"}));
  trace().clear();
  w.frame(0.02f);
  // A frame of 0.02 makes exactly one physics step due, and that step comes before update and
  // late.
  EXPECT_EQ(trace(), (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.late"}));
  trace().clear();
  w.frame(0.01f);  // less than a physics step: no physics callback this frame
  EXPECT_EQ(trace(), (std::vector<std::string>{"a.update", "a.late"}));
  trace().clear();
  w.frame(0.05f);  // 0.08 s of game time so far: steps at 0.04, 0.06 and 0.08 are due
  EXPECT_EQ(only("a.fixed").size(), 3u);
  trace().clear();
  // Hiding calls disable at once, and destroying then must not call it a second time. The frame
  // adds nothing but the destroy entry, as a hidden script gets no ticks.
  o.set_active(false);
  w.destroy(o);
  w.frame(0.02f);
  EXPECT_EQ(trace(), (std::vector<std::string>{"a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, HiddenObjectsWakeWhenFirstShown) {
  GameObject& o = w.create("Hidden");
  // Hidden before the script is added, so awake is held back and the label is already "h" when it
  // comes.
  o.set_active(false);
  auto& r = o.add_component<Recorder>();
  r.label = "h";
  w.frame(0.02f);
  EXPECT_TRUE(trace().empty());
  o.set_active(true);
  EXPECT_EQ(trace(), (std::vector<std::string>{"h.awake", "h.enable"}));
  w.frame(0.02f);
  EXPECT_EQ(only("h.start").size(), 1u);
  trace().clear();
  o.set_active(false);
  o.set_active(true);
  // Later showings run the enabled callback again, never loaded or start-up.
  EXPECT_EQ(trace(), (std::vector<std::string>{"h.disable", "h.enable"}));
}

TEST_F(Lifecycle, DisabledScriptGetsNoTicksButKeepsRoutines) {
  GameObject& o = w.create("A");
  auto& r = o.add_component<Recorder>();
  w.frame(0.02f);
  r.set_enabled(false);
  int before = r.ticks;
  w.frame(0.02f);
  EXPECT_EQ(r.ticks, before);
  r.set_enabled(true);
  w.frame(0.02f);
  // Only one more tick: the frame missed while disabled is not made up for.
  EXPECT_EQ(r.ticks, before + 1);
}

TEST_F(Lifecycle, ChildrenFollowTheirParentsActiveState) {
  GameObject& parent = w.create("P");
  GameObject& child = w.create("C", &parent.transform());
  child.add_component<Recorder>().label = "c";
  // Hiding the parent leaves the child's own flag set, so showing the parent brings the child back
  // without touching it.
  parent.set_active(false);
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_TRUE(child.active_self());
  EXPECT_FALSE(w.find("C"));
  parent.set_active(true);
  EXPECT_TRUE(w.find("P/C"));
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrame) {
  struct Killer : Behaviour {
    NW_TYPE(Killer, Behaviour)
    Ref<GameObject> victim;
    bool seen_after = false;
    void update() override {
      if (!victim) return;
      world().destroy(*victim);
      seen_after = static_cast<bool>(victim);  // still there until the frame ends
    }
  };
  GameObject& a = w.create("Killer");
  GameObject& b = w.create("Victim");
  b.add_component<Recorder>().label = "v";
  // A second reference, held outside the killer, to see the object gone once the frame has ended.
  Ref<GameObject> weak = b.ref();
  auto& k = a.add_component<Killer>();
  k.victim = b;
  w.frame(0.02f);
  EXPECT_TRUE(k.seen_after);
  EXPECT_FALSE(weak);
  EXPECT_FALSE(w.find("Victim"));
  EXPECT_EQ(only("v.destroy").size(), 1u);
  // The killer is the one object left.
  EXPECT_EQ(w.object_count(), 1u);
}

TEST_F(Lifecycle, FindSeesActiveObjectsByNameTagAndType) {
  GameObject& a = w.create("Player");
  a.set_tag("Player");
  a.add_component<Recorder>();
  GameObject& b = w.create("Ghost");
  b.set_tag("Enemy");
  b.set_active(false);
  EXPECT_EQ(w.find("Player").get(), &a);
  EXPECT_EQ(w.find_with_tag("Player").get(), &a);
  EXPECT_FALSE(w.find_with_tag("Enemy"));
  EXPECT_EQ(&w.find_object_of_type<Recorder>()->game_object(), &a);
  // The searches above skip the hidden ghost, even by its tag.
  EXPECT_EQ(w.find_any("Ghost"), &b);  // inactive objects can still be reached on purpose
}

TEST_F(Lifecycle, TimeScaleZeroStopsGameTimeButNotTicks) {
  GameObject& o = w.create("A");
  auto& r = o.add_component<Recorder>();
  w.frame(0.02f);
  w.time().set_scale(0);
  trace().clear();
  double t = w.time().time();
  for (int i = 0; i < 10; ++i) w.frame(0.02f);
  EXPECT_EQ(w.time().time(), t);
  EXPECT_EQ(w.time().delta(), 0.0f);
  EXPECT_EQ(only("r.fixed").size(), 0u);  // physics holds
  EXPECT_EQ(only("r.update").size(), 10u);  // ticks go on
  (void)r;
}

TEST_F(Lifecycle, FrameTimeIsCappedBeforeScaling) {
  w.time().set_scale(0.5f);
  // Two seconds are first cut to a third of a second and then halved, about 0.167. Scaling first
  // would give 1.0, cut to a third, and twice the expected delta.
  w.frame(2.0f);
  EXPECT_NEAR(w.time().delta(), (1.0f / 3.0f) * 0.5f, 1e-6);
}

TEST_F(Lifecycle, OperationsAreCalledByName) {
  GameObject& o = w.create("A");
  o.add_component<Recorder>().label = "x";
  trace().clear();
  // The result tells whether a script took the message. The unknown name returns false and leaves
  // no entry.
  EXPECT_TRUE(w.send_message(o, "Poke"));
  EXPECT_FALSE(w.send_message(o, "NoSuchOperation"));
  EXPECT_EQ(trace(), (std::vector<std::string>{"x.poke"}));
}

TEST_F(Lifecycle, InvokeAndRepeatingCallsFireOnGameTime) {
  GameObject& o = w.create("A");
  auto& r = o.add_component<Recorder>();
  r.label = "i";
  r.invoke("Poke", 0.1f);
  r.invoke_repeating("Poke", 0.5f, 0.25f);
  trace().clear();
  // Stops between the repeat at 1.0 and the next one due at 1.25, so the count doesn't hang on
  // rounding.
  nw::test::step(w, 1.1);
  EXPECT_EQ(only("i.poke").size(), 1u + 3u);  // once at 0.1; repeats at 0.5, 0.75, 1.0
  r.cancel_invoke();
  trace().clear();
  // Without the cancel, repeats at 1.25, 1.5, 1.75 and 2.0 would fall into this second.
  nw::test::step(w, 1.0);
  EXPECT_TRUE(only("i.poke").empty());
}

}  // namespace

namespace {

TEST(WorldTeardown, EveryObjectOfAHierarchyIsTakenDownOnce) {
  nw::test::trace().clear();
  {
    // Lives in its own block so that its destructor has run before the trace is counted.
    World w;
    GameObject& parent = w.create("P");
    parent.add_component<Recorder>().label = "p";
    GameObject& child = w.create("C", &parent.transform());
    child.add_component<Recorder>().label = "c";
    w.create("G", &child.transform()).add_component<Recorder>().label = "g";
    w.frame(0.02f);
  }
  int destroyed = 0;
  for (auto& s : nw::test::trace()) destroyed += s.find(".destroy") != std::string::npos;
  // One destroy for each of the three levels. Removing a child both through its parent and on its
  // own would raise the count.
  EXPECT_EQ(destroyed, 3);
}

}  // namespace

namespace {

// A shown child under a hidden parent, removed with the scene or with its
// parent, must not wake up on the way out.
TEST(WorldTeardown, ChildrenOfHiddenParentsStayAsleepWhileRemoved) {
  World w;
  nw::test::trace().clear();
  w.types().add<Recorder>();
  GameObject& panel = w.create("Panel");
  GameObject& button = w.create("Button", &panel.transform());
  button.add_component<Recorder>().label = "b";
  // The button keeps its own shown flag, so separating it from the panel during removal would make
  // it look active and wake it.
  panel.set_active(false);
  w.frame(0.02f);
  w.destroy(panel);
  w.frame(0.02f);
  w.frame(0.02f);  // a revived script would tick here, from freed memory
  for (auto& t : nw::test::trace()) EXPECT_EQ(t.find("b.update"), std::string::npos) << t;
  EXPECT_EQ(w.object_count(), 0u);
}

}  // namespace
