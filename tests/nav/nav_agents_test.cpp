// Agents walking the navigation mesh: arriving, braking, stopping short, turning,
// being warped, and being sent where they cannot go.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/nav/nav.h"
#include "tests/nav/test_scenes.h"

namespace nw::nav {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<NavMesh> mesh_of(const TriangleSoup& soup) {
  BuildResult r = NavMesh::build(soup);
  EXPECT_TRUE(r) << r.error;
  return r.mesh;
}

float flat_length(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Runs `seconds` of frames, calling `each` after every update.
void run(NavAgents& agents, float seconds, const std::function<void()>& each = {}) {
  const int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) {
    agents.update(kFrame);
    if (each) each();
  }
}

// The wall splits the floor along z = 0 between x = -6 and 6; a body of radius 0.5
// centred inside this band would overlap it.
bool inside_wall_band(Vec3 p) {
  return std::fabs(p.x) < scenes::kWallHalfLength + 0.4f && std::fabs(p.z) < scenes::kWallHalfThickness + 0.4f;
}

class WallFloor : public ::testing::Test {
 protected:
  void SetUp() override {
    auto mesh = mesh_of(scenes::floor_with_wall());
    ASSERT_TRUE(mesh);
    agents = std::make_unique<NavAgents>(mesh);
  }
  std::unique_ptr<NavAgents> agents;
};

TEST_F(WallFloor, WalksAroundTheWallAndStopsAtTheDestination) {
  AgentParams p;
  p.speed = 3.5f;
  p.acceleration = 8;
  const AgentId id = agents->add_agent({0, 0, -5}, p);
  ASSERT_TRUE(agents->on_mesh(id));
  const Vec3 goal{0, 0, 5};
  ASSERT_TRUE(agents->set_destination(id, goal));
  EXPECT_TRUE(agents->has_path(id));
  EXPECT_EQ(agents->path_status(id), PathStatus::Complete);

  const std::vector<Vec3> corners = agents->path_corners(id);
  ASSERT_GE(corners.size(), 3u);
  bool around = false;
  for (Vec3 c : corners) around |= std::fabs(c.x) > scenes::kWallHalfLength;
  EXPECT_TRUE(around);
  EXPECT_GT(agents->remaining_distance(id), 15.0f);

  float top_speed = 0, last_speed = 0, worst_change = 0;
  run(*agents, 12, [&] {
    const Vec3 pos = agents->position(id);
    EXPECT_FALSE(inside_wall_band(pos)) << pos.x << ", " << pos.z;
    const float speed = flat_length(agents->velocity(id));
    top_speed = std::max(top_speed, speed);
    worst_change = std::max(worst_change, std::fabs(speed - last_speed));
    last_speed = speed;
  });
  // It braked into the destination rather than halting there (the final frame, which
  // lands on the point, may shed a little more than one frame's worth).
  EXPECT_LE(worst_change, 1.25f * p.acceleration * kFrame);
  EXPECT_LT(distance(agents->position(id), goal), 0.02f);
  EXPECT_LT(agents->velocity(id).length(), 1e-3f);
  EXPECT_LT(agents->remaining_distance(id), 0.02f);
  EXPECT_LE(top_speed, p.speed + 1e-3f);
  EXPECT_GT(top_speed, p.speed - 0.05f);
  // Parked: it stays put and keeps its path.
  const Vec3 parked = agents->position(id);
  run(*agents, 1);
  EXPECT_EQ(agents->position(id), parked);
  EXPECT_TRUE(agents->has_path(id));
}

TEST_F(WallFloor, StopsAtItsStoppingDistanceAlongThePath) {
  struct Case {
    Vec3 start, goal;
    float stopping;
  };
  const Case cases[] = {
      {{-8, 0, -5}, {8, 0, -5}, 1.8f},   // open floor, straight line
      {{-8, 0, -5}, {8, 0, -5}, 0.0f},
      {{-3, 0, -2}, {-3, 0, 2}, 1.8f},   // behind the wall: measured along the way round
      {{0, 0, -5}, {0, 0, -3}, 4.0f},    // already close enough: it does not move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stopping distance " + std::to_string(c.stopping) + " to (" + std::to_string(c.goal.x) +
                 ", " + std::to_string(c.goal.z) + ")");
    AgentParams p;
    p.stopping_distance = c.stopping;
    const AgentId id = agents->add_agent(c.start, p);
    ASSERT_TRUE(agents->set_destination(id, c.goal));
    const float path_length = agents->remaining_distance(id);
    run(*agents, 20);
    const float expected_left = std::min(c.stopping, path_length);
    EXPECT_NEAR(agents->remaining_distance(id), expected_left, 0.02f);
    EXPECT_LT(agents->velocity(id).length(), 1e-3f);
    EXPECT_EQ(agents->desired_velocity(id), Vec3::zero());
    if (c.stopping > path_length) {
      EXPECT_LT(distance(agents->position(id), c.start), 1e-3f);
    }
    // Straight-line distance never exceeds what is left along the path.
    EXPECT_LE(distance(agents->position(id), c.goal), agents->remaining_distance(id) + 0.02f);
    agents->remove_agent(id);
  }
}

TEST_F(WallFloor, AcceleratesAndBrakesNoHarderThanItsAcceleration) {
  AgentParams p;
  p.speed = 4;
  p.acceleration = 5;
  const AgentId id = agents->add_agent({-9, 0, -6}, p);
  ASSERT_TRUE(agents->set_destination(id, {9, 0, -6}));

  // From rest: a * t until the top speed.
  float speed_before = 0, worst_change = 0;
  auto watch = [&] {
    const float speed = flat_length(agents->velocity(id));
    worst_change = std::max(worst_change, std::fabs(speed - speed_before));
    speed_before = speed;
  };
  run(*agents, 0.4f, watch);
  EXPECT_NEAR(speed_before, 0.4f * p.acceleration, 0.1f);
  run(*agents, 0.6f, watch);
  EXPECT_NEAR(speed_before, p.speed, 0.01f);

  // Speed 0 (the maniac winding up a blow): it brakes over v / a seconds.
  agents->set_speed(id, 0);
  const Vec3 before = agents->position(id);
  run(*agents, p.speed / p.acceleration + 0.05f, watch);
  EXPECT_LT(agents->velocity(id).length(), 1e-3f);
  // Braking from 4 m/s at 5 m/s^2 covers 1.6 m.
  EXPECT_NEAR(distance(before, agents->position(id)), p.speed * p.speed / (2 * p.acceleration), 0.1f);
  EXPECT_LE(worst_change, p.acceleration * kFrame + 1e-3f);
  EXPECT_TRUE(agents->has_path(id));

  agents->set_speed(id, 2);
  run(*agents, 1);
  EXPECT_NEAR(flat_length(agents->velocity(id)), 2, 0.01f);
}

TEST_F(WallFloor, StoppedAgentHaltsOnItsPathAndWalksOnWhenReleased) {
  const AgentId id = agents->add_agent({-9, 0, -6});
  ASSERT_TRUE(agents->set_destination(id, {9, 0, -6}));
  run(*agents, 1);
  agents->set_stopped(id, true);
  EXPECT_TRUE(agents->is_stopped(id));
  run(*agents, 1);
  EXPECT_LT(agents->velocity(id).length(), 1e-3f);
  EXPECT_TRUE(agents->has_path(id));
  EXPECT_GT(agents->remaining_distance(id), 5.0f);

  agents->set_stopped(id, false);
  run(*agents, 8);
  EXPECT_LT(distance(agents->position(id), {9, 0, -6}), 0.02f);
}

TEST_F(WallFloor, WarpedAgentDropsItsPathAndWalksOnFromTheNewSpot) {
  const AgentId id = agents->add_agent({-8, 0, -5});
  ASSERT_TRUE(agents->set_destination(id, {8, 0, -5}));
  run(*agents, 1.5f);
  ASSERT_GT(agents->velocity(id).length(), 1.0f);

  // Shown again across the wall, from a point half a metre above the floor.
  ASSERT_TRUE(agents->warp(id, {4, 0.5f, 6}));
  EXPECT_NEAR(distance(agents->position(id), {4, 0, 6}), 0, 0.05f);
  EXPECT_EQ(agents->velocity(id), Vec3::zero());
  EXPECT_FALSE(agents->has_path(id));
  EXPECT_EQ(agents->remaining_distance(id), 0);
  const Vec3 warped = agents->position(id);
  run(*agents, 0.5f);
  EXPECT_EQ(agents->position(id), warped);  // no motion carried over

  ASSERT_TRUE(agents->set_destination(id, {-4, 0, 6}));
  run(*agents, 5, [&] { EXPECT_GT(agents->position(id).z, scenes::kWallHalfThickness); });
  EXPECT_LT(distance(agents->position(id), {-4, 0, 6}), 0.02f);

  // Nowhere near the mesh: refused, the agent stays where it was.
  const Vec3 here = agents->position(id);
  EXPECT_FALSE(agents->warp(id, {0, 30, 0}));
  EXPECT_EQ(agents->position(id), here);
}

TEST_F(WallFloor, TurnsTowardItsMotionAtItsAngularSpeed) {
  AgentParams p;
  p.angular_speed = 90;
  const AgentId turner = agents->add_agent({-4, 0, -2}, p);
  p.update_rotation = false;
  const AgentId fixed = agents->add_agent({4, 0, -2}, p);
  // Both start facing +z and are sent backwards, along -z.
  ASSERT_TRUE(agents->set_destination(turner, {-4, 0, -9}));
  ASSERT_TRUE(agents->set_destination(fixed, {4, 0, -9}));

  Quat previous = agents->rotation(turner);
  float worst_turn = 0;
  run(*agents, 1, [&] {
    const Quat now = agents->rotation(turner);
    worst_turn = std::max(worst_turn, angle_between(previous, now));
    previous = now;
  });
  EXPECT_LE(worst_turn, 90 * kFrame + 0.01f);
  EXPECT_NEAR(angle_between(agents->rotation(turner), Quat::identity()), 90, 1.0f);
  run(*agents, 1.5f);
  const Vec3 facing = agents->rotation(turner) * Vec3::forward();
  EXPECT_NEAR(facing.z, -1, 0.01f);
  EXPECT_NEAR(facing.y, 0, 1e-4f);  // yaw only
  EXPECT_EQ(agents->rotation(fixed), Quat::identity());

  // With turning off the owner's rotation is kept as set.
  const Quat set = Quat::euler(0, 30, 0);
  agents->set_rotation(fixed, set);
  agents->set_destination(fixed, {4, 0, -2});
  run(*agents, 1);
  EXPECT_LT(angle_between(agents->rotation(fixed), set), 1e-3f);
}

TEST_F(WallFloor, FollowsADestinationThatMovesEveryFrame) {
  AgentParams p;
  p.speed = 4;
  p.stopping_distance = 1.8f;
  const AgentId id = agents->add_agent({3, 0, -5}, p);
  // The chased player walks along the far side of the wall, then round its end toward
  // the maniac's side; the destination is set every frame as the script does.
  Vec3 player{5, 0, 3};
  int frame = 0;
  run(*agents, 12, [&] {
    if (frame < 360) player.x -= 2.0f * kFrame;        // to x = -7
    else if (frame < 540) player.z -= 2.0f * kFrame;   // round the end to z = -3
    ++frame;
    ASSERT_TRUE(agents->set_destination(id, player));
    EXPECT_FALSE(inside_wall_band(agents->position(id)));
  });
  EXPECT_EQ(agents->path_status(id), PathStatus::Complete);
  EXPECT_NEAR(agents->remaining_distance(id), 1.8f, 0.05f);
  EXPECT_NEAR(distance(agents->position(id), player), 1.8f, 0.05f);
  EXPECT_LT(agents->velocity(id).length(), 1e-3f);
}

TEST(NavAgents, DestinationHoppingOverAWallIsReachedTheLongWayRound) {
  // A slim agent's mesh: its two sides of the wall lie less than a metre apart, close
  // enough to tempt a cheap update of the path's end instead of a new plan.
  BuildSettings slim;
  slim.agent_radius = 0.1f;
  BuildResult built = NavMesh::build(scenes::floor_with_wall(), slim);
  ASSERT_TRUE(built) << built.error;
  NavAgents agents(built.mesh);
  const Vec3 north{0, 0, 0.5f}, south{0, 0, -0.5f};
  const AgentId id = agents.add_agent({2, 0, 4});
  ASSERT_TRUE(agents.set_destination(id, north));
  run(agents, 0.5f);
  ASSERT_TRUE(agents.set_destination(id, south));
  EXPECT_EQ(agents.path_status(id), PathStatus::Complete);
  EXPECT_GT(agents.remaining_distance(id), 2 * scenes::kWallHalfLength);
  run(agents, 8, [&] {
    const Vec3 pos = agents.position(id);
    EXPECT_FALSE(std::fabs(pos.x) < scenes::kWallHalfLength && std::fabs(pos.z) < scenes::kWallHalfThickness);
  });
  EXPECT_LT(distance(agents.destination(id), south), 0.05f);
  EXPECT_LT(distance(agents.position(id), agents.destination(id)), 0.02f);
}

TEST(NavAgents, DestinationOnAnIslandTakesTheAgentToTheNearestShore) {
  auto mesh = mesh_of(scenes::floor_and_island());
  ASSERT_TRUE(mesh);
  NavAgents agents(mesh);
  const AgentId id = agents.add_agent({-5, 0, 1});
  ASSERT_TRUE(agents.set_destination(id, {20, 0, 0}));
  EXPECT_EQ(agents.path_status(id), PathStatus::Partial);
  EXPECT_TRUE(agents.has_path(id));
  run(agents, 10);
  EXPECT_NEAR(agents.position(id).x, 9.5f, 0.15f);
  EXPECT_NEAR(agents.position(id).z, 0, 0.15f);
  EXPECT_LT(agents.velocity(id).length(), 1e-3f);

  // A point with no mesh anywhere near is refused and the old path kept.
  EXPECT_FALSE(agents.set_destination(id, {60, 0, 0}));
  EXPECT_EQ(agents.path_status(id), PathStatus::Partial);
  EXPECT_NEAR(agents.destination(id).x, 20, 0.05f);
}

TEST(NavAgents, StaleAndOffMeshAgentsAreHarmless) {
  auto mesh = mesh_of(scenes::floor_with_wall());
  ASSERT_TRUE(mesh);
  NavAgents agents(mesh);
  const AgentId gone = agents.add_agent({0, 0, -5});
  ASSERT_TRUE(agents.remove_agent(gone));
  const AgentId reused = agents.add_agent({0, 0, 5});  // takes the freed slot
  EXPECT_EQ(reused.index, gone.index);
  EXPECT_FALSE(agents.valid(gone));
  EXPECT_FALSE(agents.remove_agent(gone));
  EXPECT_FALSE(agents.set_destination(gone, {0, 0, -5}));
  EXPECT_FALSE(agents.warp(gone, {0, 0, -5}));
  EXPECT_EQ(agents.position(gone), Vec3::zero());
  EXPECT_TRUE(agents.path_corners(gone).empty());
  EXPECT_EQ(agents.agent_count(), 1u);
  EXPECT_NEAR(agents.position(reused).z, 5, 0.05f);

  // Placed far above the level: it exists but waits off the mesh until warped onto it.
  const AgentId floating = agents.add_agent({0, 50, 0});
  EXPECT_TRUE(agents.valid(floating));
  EXPECT_FALSE(agents.on_mesh(floating));
  EXPECT_FALSE(agents.set_destination(floating, {0, 0, 5}));
  run(agents, 0.5f);
  EXPECT_EQ(agents.position(floating), (Vec3{0, 50, 0}));
  ASSERT_TRUE(agents.warp(floating, {2, 0, -5}));
  EXPECT_TRUE(agents.on_mesh(floating));
  EXPECT_TRUE(agents.set_destination(floating, {2, 0, -8}));
  run(agents, 3);
  EXPECT_LT(distance(agents.position(floating), {2, 0, -8}), 0.02f);
}

TEST(NavAgents, ZeroFrameTimeFreezesAgentsInPlace) {
  auto mesh = mesh_of(scenes::floor_with_wall());
  ASSERT_TRUE(mesh);
  NavAgents agents(mesh);
  const AgentId id = agents.add_agent({-8, 0, -5});
  ASSERT_TRUE(agents.set_destination(id, {8, 0, -5}));
  run(agents, 1);
  const Vec3 pos = agents.position(id), vel = agents.velocity(id);
  for (int i = 0; i < 30; ++i) agents.update(0);
  EXPECT_EQ(agents.position(id), pos);
  EXPECT_EQ(agents.velocity(id), vel);  // a paused maniac still reads as walking
}

TEST(NavAgents, WalksOverTheHillsAndIntoTheHouse) {
  auto mesh = mesh_of(scenes::terrain_with_house());
  ASSERT_TRUE(mesh);
  NavAgents agents(mesh);
  AgentParams p;
  p.speed = 5;
  const Vec3 start{-60, scenes::terrain_height(-60, -70), -70};
  const AgentId id = agents.add_agent(start, p);
  ASSERT_TRUE(agents.on_mesh(id));
  const Vec3 room{-3, scenes::kHouseFloorTop, 2.5f};
  ASSERT_TRUE(agents.set_destination(id, room));
  EXPECT_EQ(agents.path_status(id), PathStatus::Complete);
  run(agents, 40, [&] {
    const Vec3 pos = agents.position(id);
    const float ground = std::fabs(pos.x) < 5.3f && pos.z > -4.3f && pos.z < 4.3f
                             ? scenes::kHouseFloorTop
                             : scenes::terrain_height(pos.x, pos.z);
    EXPECT_NEAR(pos.y, ground, 0.2f) << pos.x << ", " << pos.z;
  });
  // The room's floor lies between voxel boundaries, where heights are good to half a
  // cell (0.05 m).
  EXPECT_LT(distance(agents.position(id), room), 0.06f);
}

}  // namespace
}  // namespace nw::nav
