// Trigger volumes: enter once, exit once, for the walking player, falling
// bodies and triggers carried by moving things; exits when either side is
// switched off or removed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "physics_fixtures.h"

namespace nw::phys::test {
namespace {

// Each test builds a Space and hands it to a Recorder, which steps it at the fixed step and copies
// out the trigger events after every step. Each event becomes a Seen carrying the number of the
// step it followed, so a test can check how often an event came, about when, or the exact
// sequence. Step numbers start at 1 and run on across calls of run. The TriggerOccupied tests
// start with the player already inside a volume and two steps used up, so the first step of their
// own is step 3.
struct Seen {
  int step;
  TriggerPhase phase;
  UserId trigger;
  UserId other;
  bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print readable events. It has to sit in the same namespace as Seen for
// the test library to find it.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{step " << s.step << ", " << (s.phase == TriggerPhase::Enter ? "enter" : "exit") << " " << s.trigger
             << " <- " << s.other << "}";
}

// Runs steps of 0.02 s, calling `each_frame` before each, and keeps every
// trigger event with the step it came after.
struct Recorder {
  explicit Recorder(Space& s) : space(s) {}
  // Held by reference, so the space must outlive the recorder.
  Space& space;
  std::vector<Seen> seen;
  // Never reset, not even when a test clears `seen`, so expected step numbers count from the
  // recorder's creation.
  int steps = 0;

  void run(int count, const std::function<void(int)>& each_frame = {}) {
    for (int i = 0; i < count; ++i) {
      // The callback gets the number of steps already finished: 0 before the first step, whose
      // events are then recorded as step 1. An empty function is skipped.
      if (each_frame) each_frame(steps);
      space.step(kFixedStep);
      ++steps;
      for (const TriggerEvent& e : space.trigger_events()) seen.push_back({steps, e.phase, e.trigger, e.other});
    }
  }
  int count(TriggerPhase phase, UserId trigger, UserId other) const {
    int n = 0;
    // The whole condition is evaluated first and adds 1 or 0.
    for (const Seen& s : seen) n += s.phase == phase && s.trigger == trigger && s.other == other;
    return n;
  }
};

TEST(Trigger, WalkingPlayerEntersOnceAndLeavesOnce) {
  Space space;
  add_floor(space);
  add_box(space, 50, {0, 1, 5}, {2, 1, 1}, Motion::Static, true);  // spans z 4..6
  ColliderId player = must(space.add_controller(player_desc({0, 0, 0})));
  Recorder r{space};
  // The downward part is a constant 9.81 m/s that keeps the controller pressed to the floor, not a
  // speed that builds up. 250 steps of 0.02 s at 2 m/s give the 10 m.
  r.run(250, [&](int) { space.move(player, Vec3{0, -9.81f, 2} * kFixedStep, kFixedStep); });  // 10 m

  ASSERT_EQ(r.seen.size(), 2u) << ::testing::PrintToString(r.seen);
  EXPECT_EQ(r.seen[0].phase, TriggerPhase::Enter);
  EXPECT_EQ(r.seen[0].trigger, 50u);
  EXPECT_EQ(r.seen[0].other, 100u);
  EXPECT_EQ(r.seen[1].phase, TriggerPhase::Exit);
  // The capsule (radius 0.5) meets z = 4 after 3.5 m and leaves z = 6 after 6.5 m, at 2 m/s.
  EXPECT_NEAR(r.seen[0].step * kFixedStep, 1.75f, 0.05f);
  // 0.05 s is two and a half steps, or 0.1 m of walking.
  EXPECT_NEAR(r.seen[1].step * kFixedStep, 3.25f, 0.05f);
}

TEST(Trigger, FallingBodyPassesThroughAVolume) {
  Space space;
  add_floor(space);
  // Spans y 4.5 to 5.5. The rock's underside starts at 7.7, so it enters after 2.2 m of fall
  // (about 0.67 s) and is out below after 3.8 m (about 0.88 s), well inside the 3 s run.
  add_box(space, 50, {0, 5, 0}, {2, 0.5f, 2}, Motion::Static, true);  // a volume in mid-air
  ColliderDesc rock;
  rock.user = 60;
  rock.shape = SphereShape{0.3f, {}};
  rock.pose.position = {0, 8, 0};
  rock.motion = Motion::Dynamic;
  must(space.add_collider(rock));
  Recorder r{space};
  r.run(150);
  EXPECT_EQ(r.count(TriggerPhase::Enter, 50, 60), 1);
  EXPECT_EQ(r.count(TriggerPhase::Exit, 50, 60), 1);
  EXPECT_EQ(r.seen.size(), 2u) << "the floor is no trigger";
}

TEST(Trigger, FallingBoxTriggerMeetsTheTerrain) {
  // A box whose collider is a trigger falls onto the "Terrain" and reports it,
  // and reports leaving once it has fallen through.
  Space space;
  // The ground rises with x, so under the box's centre at x = 2 it is 0.1 m high.
  add_terrain(space, 11, [](float x, float) { return 0.05f * x; });
  ColliderDesc box;
  box.user = 70;
  box.shape = BoxShape{{0.3f, 0.3f, 0.3f}, {}};
  box.pose.position = {2, 3, 1};
  box.motion = Motion::Dynamic;
  box.trigger = true;
  ColliderId id = must(space.add_collider(box));
  Recorder r{space};
  // In 1.2 s the box falls about 7 m, from y = 3 to about -4, which leaves time for both the enter
  // and the exit.
  r.run(60);
  ASSERT_EQ(r.count(TriggerPhase::Enter, 70, 11), 1) << ::testing::PrintToString(r.seen);
  // About when its bottom reaches the ground (3 - 0.3 - 0.1 = 2.6 m of fall).
  float fall_time = std::sqrt(2 * 2.6f / 9.81f);
  EXPECT_NEAR(r.seen[0].step * kFixedStep, fall_time, 0.05f);
  // A trigger is not held up by the ground it reports.
  EXPECT_LT(space.pose(id)->position.y, 0.0f);
  EXPECT_EQ(r.count(TriggerPhase::Exit, 70, 11), 1);
}

TEST(Trigger, TriggerCarriedByTheCallerMeetsStaticSceneryAndThePlayer) {
  // A trigger that is the child of a walking figure is moved with set_pose.
  Space space;
  add_floor(space);
  // Spans z 5.5 to 6.5, so the trigger, half a metre deep each way, overlaps it while its centre
  // is between z = 5 and 7.
  add_box(space, 2, {0, 1, 6}, {2, 1, 0.5f});  // a wall
  ColliderId player = must(space.add_controller(player_desc({0, 0, 12})));
  ColliderId reach = add_box(space, 80, {0, 1, 0}, {0.5f, 0.5f, 0.5f}, Motion::Kinematic, true);
  Recorder r{space};
  // The trigger advances 0.15 m a step and ends at z = 14.85. It passes the wall around steps 34
  // to 46 and the standing player around steps 74 to 86, so both exits fall within the run.
  r.run(100, [&](int step) { space.set_pose(reach, Pose::at({0, 1, step * 0.15f})); });
  EXPECT_EQ(r.count(TriggerPhase::Enter, 80, 2), 1);
  EXPECT_EQ(r.count(TriggerPhase::Exit, 80, 2), 1);
  EXPECT_EQ(r.count(TriggerPhase::Enter, 80, 100), 1);
  EXPECT_EQ(r.count(TriggerPhase::Exit, 80, 100), 1);
  EXPECT_EQ(r.count(TriggerPhase::Enter, 80, 1), 0) << "a metre above the floor";
  (void)player;
}

TEST(Trigger, BodyAtRestIsSeenByAVolumeSwitchedOnAroundIt) {
  Space space;
  add_floor(space);
  ColliderDesc crate;
  crate.user = 60;
  crate.shape = BoxShape{{0.5f, 0.5f, 0.5f}, {}};
  crate.pose.position = {0, 0.5f, 0};
  crate.motion = Motion::Dynamic;
  must(space.add_collider(crate));
  ColliderId volume = add_box(space, 50, {0, 1, 0}, {2, 1, 2}, Motion::Static, true);
  // Switched off before the first step, so the volume has no chance to report the crate early.
  ASSERT_TRUE(space.set_enabled(volume, false));
  Recorder r{space};
  r.run(250);  // long enough for Bullet to put the crate to sleep
  ASSERT_TRUE(space.set_enabled(volume, true));
  r.run(250);
  // Comparing the whole list also proves that the first 250 steps were silent and that the enter
  // was not repeated in the 249 steps after it.
  EXPECT_EQ(r.seen, (std::vector<Seen>{{251, TriggerPhase::Enter, 50, 60}}));
}

TEST(Trigger, StaticSceneryInsideAStaticVolumeReportsNothing) {
  Space space;
  add_floor(space);
  // Reaches from -3 to 3 on each axis, so it overlaps the floor and encloses the box. A kinematic
  // trigger would report such scenery, as the carried one above does with its wall.
  add_box(space, 50, {0, 0, 0}, {3, 3, 3}, Motion::Static, true);
  add_box(space, 2, {1, 1, 1}, {0.5f, 0.5f, 0.5f});
  Recorder r{space};
  r.run(10);
  EXPECT_TRUE(r.seen.empty()) << ::testing::PrintToString(r.seen);
}

TEST(Trigger, OverlappingTriggersReportEachOtherFromBothSides) {
  Space space;
  add_box(space, 50, {0, 0, 0}, {1, 1, 1}, Motion::Static, true);
  // Covers x from -0.5 to 1.5 against -1 to 1 for the first. There is no floor here, so the two
  // enters must be the only events.
  add_box(space, 51, {0.5f, 0, 0}, {1, 1, 1}, Motion::Kinematic, true);
  Recorder r{space};
  r.run(3);
  EXPECT_EQ(r.count(TriggerPhase::Enter, 50, 51), 1);
  EXPECT_EQ(r.count(TriggerPhase::Enter, 51, 50), 1);
  EXPECT_EQ(r.seen.size(), 2u);
}

// The player stands inside a device's volume when something is switched off
// or removed.
class TriggerOccupied : public ::testing::Test {
 protected:
  void SetUp() override {
    add_floor(space);
    volume = add_box(space, 50, {0, 1, 0}, {2, 1, 2}, Motion::Static, true);
    player = must(space.add_controller(player_desc({0, 0.02f, 0})));
    // The second step shows that the enter is not repeated while the player stays inside.
    r.run(2);
    ASSERT_EQ(r.seen, (std::vector<Seen>{{1, TriggerPhase::Enter, 50, 100}}));
    r.seen.clear();
  }
  Space space;
  ColliderId volume, player;
  Recorder r{space};
};

TEST_F(TriggerOccupied, StandingStillReportsNothingMore) {
  r.run(50);
  EXPECT_TRUE(r.seen.empty()) << ::testing::PrintToString(r.seen);
}

TEST_F(TriggerOccupied, SwitchingTheVolumeOffExitsAndOnAgainReenters) {
  ASSERT_TRUE(space.set_enabled(volume, false));
  r.run(5);
  // The switch itself records nothing; the exit comes with the next step, and steps 4 to 7 stay
  // silent.
  EXPECT_EQ(r.seen, (std::vector<Seen>{{3, TriggerPhase::Exit, 50, 100}}));
  ASSERT_TRUE(space.set_enabled(volume, true));
  r.run(2);
  // Seven steps are done by now, so the first one after switching on is step 8.
  EXPECT_EQ(r.seen.back(), (Seen{8, TriggerPhase::Enter, 50, 100}));
}

TEST_F(TriggerOccupied, SwitchingThePlayerOffExits) {
  ASSERT_TRUE(space.set_enabled(player, false));
  r.run(5);
  EXPECT_EQ(r.seen, (std::vector<Seen>{{3, TriggerPhase::Exit, 50, 100}}));
}

TEST_F(TriggerOccupied, OffAndOnBetweenStepsExitsThenEnters) {
  ASSERT_TRUE(space.set_enabled(player, false));
  ASSERT_TRUE(space.set_enabled(player, true));
  r.run(1);
  // The overlap is the same before and after, yet the two switches must not cancel out: both
  // events come in one step, exit first.
  EXPECT_EQ(r.seen,
            (std::vector<Seen>{{3, TriggerPhase::Exit, 50, 100}, {3, TriggerPhase::Enter, 50, 100}}));
}

TEST_F(TriggerOccupied, RemovingEitherSideExits) {
  ASSERT_TRUE(space.remove(volume));
  r.run(3);
  // The exit still carries user 50, although that collider no longer exists when the step runs.
  EXPECT_EQ(r.seen, (std::vector<Seen>{{3, TriggerPhase::Exit, 50, 100}}));

  ColliderId second = add_box(space, 51, {0, 1, 0}, {2, 1, 2}, Motion::Static, true);
  r.run(1);
  // Steps 3 to 5 went by after the removal, so the new volume is first seen in step 6.
  ASSERT_EQ(r.seen.back(), (Seen{6, TriggerPhase::Enter, 51, 100}));
  ASSERT_TRUE(space.remove(player));
  r.run(3);
  EXPECT_EQ(r.seen.back(), (Seen{7, TriggerPhase::Exit, 51, 100}));
  // Exit, enter, exit: neither removal is reported twice.
  EXPECT_EQ(r.seen.size(), 3u);
  EXPECT_FALSE(space.alive(volume));
  EXPECT_TRUE(space.alive(second));
}

TEST_F(TriggerOccupied, BecomingSolidEndsTheOverlap) {
  ASSERT_TRUE(space.set_trigger(volume, false));
  // The second step would show a wrong re-entry by the volume that is now solid.
  r.run(2);
  EXPECT_EQ(r.seen, (std::vector<Seen>{{3, TriggerPhase::Exit, 50, 100}}));
  EXPECT_FALSE(space.set_trigger(player, true)) << "a controller is never a trigger";
}

}  // namespace
}  // namespace nw::phys::test
