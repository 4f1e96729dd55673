/*
 * Checks what happens when a script uses a `Ref` that is empty or whose target was destroyed. The
 * use ends that script's update on the spot, while other scripts and later frames run on. Counters
 * on both sides of the use show how far an update came, and the world's log and counter show how
 * it was reported.
 */
#include <gtest/gtest.h>

#include "tests/support/world_helpers.h"

using namespace nw;

namespace {

// Uses an empty reference every frame, after doing some work.
struct Careless : Behaviour {
  NW_TYPE(Careless, Behaviour)
  Ref<GameObject> door;
  // `before` counts updates begun and `after` those that got past the reference; the gap is the
  // number cut short.
  int before = 0, after = 0;
  void describe(Describe& d) override { d.field("door", door); }
  void update() override {
    ++before;
    door->set_active(false);
    ++after;
  }
};

struct Counter : Behaviour {
  NW_TYPE(Counter, Behaviour)
  int ticks = 0;
  void update() override { ++ticks; }
};

TEST(MissingReference, EndsTheStepLogsOnceAndTheNextFrameRuns) {
  World w;
  GameObject& o = w.create("Script");
  auto& c = o.add_component<Careless>();
  auto& n = w.create("Other").add_component<Counter>();
  for (int i = 0; i < 5; ++i) w.frame(0.02f);
  EXPECT_EQ(c.before, 5);
  EXPECT_EQ(c.after, 0);
  EXPECT_EQ(n.ticks, 5);
  // Named once, by script and field.
  int lines = 0;
  for (auto& l : w.log().lines())
    if (l.text.find("Careless.door") != std::string::npos) {
      ++lines;
      EXPECT_EQ(l.level, LogLevel::Debug);
    }
  EXPECT_EQ(lines, 1);
  // The counter rises with each failed use, while the log names the field once.
  EXPECT_EQ(w.missing_reference_count(), 5);
}

TEST(MissingReference, ADestroyedTargetReadsAsEmpty) {
  World w;
  GameObject& o = w.create("Script");
  auto& c = o.add_component<Careless>();
  GameObject& door = w.create("Door");
  c.door = door;
  w.frame(0.02f);
  EXPECT_EQ(c.after, 1);
  // Destruction waits for the frame's end, so the update in the next frame still reaches the door
  // and `after` becomes 2. The third update finds it gone, which leaves `before` at 3 and `after`
  // at 2.
  w.destroy(door);
  w.frame(0.02f);  // destroyed at the end of this frame
  EXPECT_FALSE(c.door);
  w.frame(0.02f);
  EXPECT_EQ(c.after, 2);
  EXPECT_EQ(c.before, 3);
}

}  // namespace
