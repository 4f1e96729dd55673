// The first-person controller and the footsteps, driven through the engine:
// the joystick's deflection in, the player's motion, pitch and head bob out.
#include <gtest/gtest.h>

#include "tests/player/scene_kit.h"

using nw::Vec2;
using nw::Vec3;

namespace {

struct Walking : ::testing::Test {
  nw::World w;
  kit::Walker p;
  void SetUp() override {
    kit::prepare(w);
    kit::ground(w, "Terrain", {0, 0, -20}, {60, 1, 50});  // z from -45 to 5
    kit::ground(w, "House", {0, 0, 30}, {60, 1, 50});     // z from 5 to 55
    nw::GameObject& c = kit::canvas(w);
    p = kit::walker(w, {0, 0.05f, 0}, kit::joystick(w, c));
    nw::test::step(w, 0.5);  // settle on the ground
  }
  Vec3 pos() const { return p.player->transform().position(); }
  float bob_rate() { return p.bob->state("HeadBobAnimation").speed; }
  // Horizontal speed over one second of walking, after the first frame.
  Vec3 walk_for_a_second(Vec2 d) {
    p.stick->inputDir = d;
    w.frame(0.02f);
    Vec3 a = pos();
    nw::test::step(w, 1.0);
    Vec3 v = pos() - a;
    v.y = 0;
    return v;
  }
};

struct Band {
  const char* name;
  Vec2 push;
  float speed;       // units per second with the default factors
  Vec3 direction;    // in the world, the player facing +z
  float rate;        // footstep pitch and head-bob rate
};

void PrintTo(const Band& b, std::ostream* os) { *os << b.name; }

class Bands : public Walking, public ::testing::WithParamInterface<Band> {};

TEST_P(Bands, SpeedDirectionAndRateFollowTheBand) {
  const Band& b = GetParam();
  Vec3 v = walk_for_a_second(b.push);
  EXPECT_NEAR(v.length(), b.speed, b.speed * 0.02f);
  Vec3 dir = v.normalized();
  EXPECT_NEAR(dir.x, b.direction.x, 0.02f);
  EXPECT_NEAR(dir.z, b.direction.z, 0.02f);
  EXPECT_FLOAT_EQ(p.stepSource->pitch(), b.rate);
  EXPECT_FLOAT_EQ(bob_rate(), b.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, Bands,
    ::testing::Values(Band{"FullForward", {0, 1}, 4.0f, {0, 0, 1}, 1.0f},
                      Band{"HalfForward", {0, 0.5f}, 2.0f, {0, 0, 1}, 0.7f},
                      Band{"SlightBackUsesForwardFactor", {0, -0.2f}, 0.8f, {0, 0, -1}, 0.6f},
                      Band{"ClearBackUsesBackwardFactor", {0, -0.9f}, 0.9f, {0, 0, -1}, 0.6f},
                      Band{"SidewaysDominant", {0.6f, 0.3f}, 0.6f, {0.894f, 0, 0.447f}, 0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Walking, PushesBetweenTheBandsKeepTheUnitSpeedAndTheLastRates) {
  // First set the rates to a recognisable band.
  walk_for_a_second({0, 0.5f});
  ASSERT_FLOAT_EQ(p.stepSource->pitch(), 0.7f);
  // An exact diagonal and exactly -0.3 scale nothing: one unit per second.
  for (Vec2 d : {Vec2{0.5f, 0.5f}, Vec2{-0.7f, 0.7f}, Vec2{0, -0.3f}}) {
    Vec3 v = walk_for_a_second(d);
    EXPECT_NEAR(v.length(), 1.0f, 0.02f) << d.x << "," << d.y;
    EXPECT_FLOAT_EQ(p.stepSource->pitch(), 0.7f);
    EXPECT_FLOAT_EQ(bob_rate(), 0.7f);
  }
}

TEST_F(Walking, DirectionFollowsTheHeadingAndTheBodyStaysUpright) {
  p.player->transform().set_euler_angles({25, 90, 10});  // tilted by something else
  Vec3 v = walk_for_a_second({0, 1});
  EXPECT_NEAR(v.x, 4.0f, 0.08f);
  EXPECT_NEAR(v.z, 0.0f, 0.05f);
  Vec3 e = p.player->transform().euler_angles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  EXPECT_NEAR(e.y, 90, 1e-3);
}

TEST_F(Walking, CentredStickStopsStepsAndBobButGravityStillPresses) {
  walk_for_a_second({0, 1});
  ASSERT_TRUE(p.bob->is_playing("HeadBobAnimation"));
  p.steps->step();
  ASSERT_GT(nw::sound::device(w).one_shots_playing(p.stepSource->voice), 0u);  // on open ground, with sand clips
  Vec3 v = walk_for_a_second({0, 0});
  EXPECT_LT(v.length(), 1e-3f);
  EXPECT_FALSE(p.bob->is_playing("HeadBobAnimation"));
  EXPECT_EQ(nw::sound::device(w).one_shots_playing(p.stepSource->voice), 0u);
  EXPECT_FALSE(p.steps->isWalking);
  EXPECT_TRUE(p.player->get_component<nw::CharacterController>()->is_grounded());
  EXPECT_NEAR(pos().y, 0.0f, 0.1f);
}

TEST_F(Walking, HeadBobStartsTheFrameAfterWalkingAndNotForSidesteps) {
  p.stick->inputDir = {1, 0};  // sideways: walk() is never called
  nw::test::step(w, 0.5);
  EXPECT_TRUE(p.steps->isWalking);
  EXPECT_FALSE(p.bob->is_playing("HeadBobAnimation"));
  p.stick->inputDir = {0, 0};
  nw::test::step(w, 0.1);
  ASSERT_FALSE(p.steps->isWalking);
  p.stick->inputDir = {0, 1};
  w.frame(0.02f);  // walk() ran before the move had any speed
  EXPECT_FALSE(p.bob->is_playing("HeadBobAnimation"));
  w.frame(0.02f);
  EXPECT_TRUE(p.bob->is_playing("HeadBobAnimation"));
}

TEST_F(Walking, InTheAirTheHorizontalSpeedIsAQuarterAndTheFallGathers) {
  p.player->transform().set_position({0, 200, 0});
  Vec3 v = walk_for_a_second({0, 1});
  EXPECT_NEAR(v.length(), 1.0f, 0.02f);
  // Fall speed gathers on top of the constant gravity move.
  EXPECT_LT(p.controller->velocity.y, -9.0f);
  EXPECT_GT(pos().y, 150.0f);
}

TEST_F(Walking, TimeScaleZeroFreezesThePlayer) {
  p.stick->inputDir = {0, 1};
  w.time().set_scale(0);
  Vec3 a = pos();
  nw::test::step(w, 1.0);
  EXPECT_LT((pos() - a).length(), 1e-5f);
}

}  // namespace

namespace {

TEST_F(Walking, GroundProbeSwitchesTheStepListByObjectName) {
  EXPECT_TRUE(p.steps->sandWalk);
  EXPECT_FALSE(p.steps->woodWalk);
  EXPECT_FALSE(p.steps->concreteWalk);
  // Tell the lists apart by sound: the wooden floor has no clips here.
  p.steps->footstepWood.items.clear();
  auto& device = nw::sound::device(w);
  p.steps->step();
  EXPECT_EQ(device.one_shots_playing(p.stepSource->voice), 1u);

  p.stick->inputDir = {0, 1};
  while (pos().z < 6.0f) w.frame(0.02f);  // over the threshold onto "House"
  EXPECT_TRUE(p.steps->woodWalk);
  EXPECT_FALSE(p.steps->sandWalk);
  p.stepSource->stop();
  p.steps->step();
  EXPECT_EQ(device.one_shots_playing(p.stepSource->voice), 0u);

  // A surface with any other name keeps the last kind.
  kit::ground(w, "Rug", {0, 0.05f, 12}, {4, 0.1f, 4});
  while (pos().z < 12.0f) w.frame(0.02f);
  EXPECT_TRUE(p.steps->woodWalk);
  EXPECT_FALSE(p.steps->sandWalk);
}

TEST(Spawning, PlayerStartsAtPlayerSpawnOrWhereTheSceneHasHim) {
  for (bool with_spawn : {true, false}) {
    nw::World w;
    kit::prepare(w);
    kit::ground(w, "Terrain", {0, 0, 0}, {100, 1, 100});
    if (with_spawn) w.create("PlayerSpawn").transform().set_position({12, 0.05f, -7});
    nw::GameObject& c = kit::canvas(w);
    kit::Walker p = kit::walker(w, {1, 0.05f, 2}, kit::joystick(w, c));
    nw::test::step(w, 0.2);
    Vec3 at = p.player->transform().position();
    Vec3 want = with_spawn ? Vec3{12, 0, -7} : Vec3{1, 0, 2};
    EXPECT_NEAR(at.x, want.x, 1e-3) << with_spawn;
    EXPECT_NEAR(at.z, want.z, 1e-3) << with_spawn;
  }
}

}  // namespace
