// Contacts between rigid bodies and what they touch: begin, stay and end, with
// the body first and the normal pointing at it.
#include <gtest/gtest.h>

#include <vector>

#include "physics_fixtures.h"

namespace nw::phys::test {
namespace {

// Drops or places bodies in a fresh Space per test, steps it, and counts the contact events
// reported after each step. The tally helper sums up the events of one pair of user ids in a
// Phases. The step number belongs to the caller and runs on from one tally call to the next, so
// the recorded steps count from the start of the test, with the first step as 1. A step field left
// at -1 means that phase was not seen.
struct Phases {
  int begin = 0, stay = 0, end = 0;
  int first_begin_step = -1, last_stay_step = -1, end_step = -1;
};

// Steps `count` times, tallying contacts between users a and b.
Phases tally(Space& space, int count, UserId a, UserId b, int& step, std::vector<ContactEvent>* seen = nullptr) {
  Phases p;
  for (int i = 0; i < count; ++i) {
    space.step(kFixedStep);
    ++step;
    for (const ContactEvent& e : space.contact_events()) {
      // Either order of the pair is accepted here, so the order of a and b in an event remains
      // something for the tests to check.
      if (!((e.a == a && e.b == b) || (e.a == b && e.b == a))) continue;
      if (seen) seen->push_back(e);
      if (e.phase == ContactPhase::Begin) {
        ++p.begin;
        if (p.first_begin_step < 0) p.first_begin_step = step;
      } else if (e.phase == ContactPhase::Stay) {
        ++p.stay;
        p.last_stay_step = step;
      } else {
        ++p.end;
        p.end_step = step;
      }
    }
  }
  return p;
}

// The crate is 1 m on each side, so a centre at y = 0.5 rests exactly on a floor at y = 0.
ColliderDesc crate(Vec3 at, UserId user = 20) {
  ColliderDesc d;
  d.user = user;
  d.shape = BoxShape{{0.5f, 0.5f, 0.5f}, {}};
  d.pose.position = at;
  d.motion = Motion::Dynamic;
  d.body.mass = 2;
  return d;
}

TEST(Contact, BodyLandingBeginsOnceThenStaysUntilLifted) {
  Space space;
  add_floor(space, 1);
  ColliderId box = must(space.add_collider(crate({0, 2, 0})));
  int step = 0;
  std::vector<ContactEvent> seen;
  Phases landing = tally(space, 100, 20, 1, step, &seen);
  EXPECT_EQ(landing.begin, 1);
  EXPECT_EQ(landing.end, 0);
  // Landing after 1.5 m of fall, then touching at every step that follows.
  EXPECT_NEAR(landing.first_begin_step * kFixedStep, std::sqrt(2 * 1.5f / 9.81f), 0.06f);
  // The step that begins the contact reports no stay, so a landing at step 28 would leave 100 - 28
  // = 72 stays.
  EXPECT_EQ(landing.stay, 100 - landing.first_begin_step);
  ASSERT_FALSE(seen.empty());
  const ContactEvent& e = seen.front();
  EXPECT_EQ(e.a, 20u) << "the body comes first";
  EXPECT_EQ(e.a_collider, box);
  EXPECT_NEAR(e.normal.y, 1.0f, 1e-3f) << "from the ground toward the body";
  EXPECT_NEAR(e.point.y, 0.0f, 0.02f);
  EXPECT_NEAR(space.pose(box)->position.y, 0.5f, 0.02f) << "rests on the floor";

  // Five steps at about 6 m/s carry the box half a metre up, still rising, so it cannot land again
  // and add a second begin.
  ASSERT_TRUE(space.set_velocity(box, {0, 6, 0}));
  Phases lifted = tally(space, 5, 20, 1, step);
  EXPECT_EQ(lifted.end, 1);
  EXPECT_EQ(lifted.begin, 0);
}

TEST(Contact, RemovingTheBodyEndsItsContacts) {
  Space space;
  add_floor(space, 1);
  ColliderId box = must(space.add_collider(crate({0, 0.5f, 0})));
  int step = 0;
  ASSERT_EQ(tally(space, 3, 20, 1, step).begin, 1);
  ASSERT_TRUE(space.remove(box));
  // The end arrives with the first step after the removal, step 4 on the shared counter, and still
  // carries the removed body's user id.
  Phases after = tally(space, 3, 20, 1, step);
  EXPECT_EQ(after.end, 1);
  EXPECT_EQ(after.end_step, 4);
  EXPECT_EQ(after.stay, 0);
}

TEST(Contact, TwoBodiesReportOnePairAndStaticsNone) {
  Space space;
  add_floor(space, 1);
  must(space.add_collider(crate({0, 0.5f, 0}, 20)));
  must(space.add_collider(crate({0, 1.5f, 0}, 21)));
  // The block spans x from 2.5 to 3.5, clear of the crates, and touches only the floor.
  add_box(space, 30, {3, 0.5f, 0}, {0.5f, 0.5f, 0.5f});  // a static block on the floor
  int begins_20_21 = 0, with_static = 0;
  for (int i = 0; i < 20; ++i) {
    space.step(kFixedStep);
    for (const ContactEvent& e : space.contact_events()) {
      if (e.phase == ContactPhase::Begin && ((e.a == 20 && e.b == 21) || (e.a == 21 && e.b == 20))) ++begins_20_21;
      if (e.a == 30 || e.b == 30) ++with_static;
    }
  }
  EXPECT_EQ(begins_20_21, 1);
  EXPECT_EQ(with_static, 0);
}

TEST(Contact, GhostStaysGroundedOnTheTerrainWhileWalking) {
  // The ghost walks by velocity and counts as grounded while a "Terrain"
  // contact begins or stays; it must not flicker as she moves.
  Space space;
  add_terrain(space, 11, [](float x, float z) { return 0.1f * std::sin(x * 0.5f) + 0.05f * z; });
  ColliderDesc ghost;
  ghost.user = 7;
  ghost.shape = CapsuleShape{0.4f, 1.8f, {0, 0.9f, 0}};
  ghost.pose.position = {0, 0.5f, 0};
  ghost.motion = Motion::Dynamic;
  ghost.body.mass = 60;
  ghost.body.freeze_rotation = AxisLock::all();
  ColliderId id = must(space.add_collider(ghost));
  run(space, 1.0f);
  int touching_steps = 0;
  for (int i = 0; i < 200; ++i) {
    // Keeping v.y lets gravity go on pressing the capsule to the ground; 1.5 m/s over 200 steps of
    // 0.02 s gives the 6 m expected below.
    Vec3 v = space.velocity(id);
    space.set_velocity(id, {1.5f, v.y, 0});
    space.step(kFixedStep);
    bool touching = false;
    for (const ContactEvent& e : space.contact_events())
      touching |= e.b == 11 && e.phase != ContactPhase::End;
    touching_steps += touching;
  }
  EXPECT_GE(touching_steps, 195);
  Pose at = *space.pose(id);
  EXPECT_NEAR(at.position.x, 6.0f, 0.3f);
  EXPECT_LT(tilt(at.rotation), 1e-3f) << "rotation frozen";
}

}  // namespace
}  // namespace nw::phys::test
