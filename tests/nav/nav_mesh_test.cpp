// Building the navigation mesh and asking it for points and paths.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/nav/nav.h"
#include "tests/nav/test_scenes.h"

namespace nw::nav {
namespace {

std::shared_ptr<NavMesh> build_or_fail(const TriangleSoup& soup, const BuildSettings& s = {}) {
  BuildResult r = NavMesh::build(soup, s);
  EXPECT_TRUE(r) << r.error;
  return r.mesh;
}

// A 4 x 4 m floor of two triangles, clockwise from above (the game's front faces) or not.
TriangleSoup square_floor(bool clockwise) {
  TriangleSoup soup;
  soup.vertices = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
  soup.indices = clockwise ? std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}
                           : std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2};
  return soup;
}

struct BadBuild {
  const char* name;
  TriangleSoup soup;
  BuildSettings settings;
  const char* message;  // a part of the error that names the problem
};

TEST(NavMeshBuild, BadInputComesBackAsAnErrorNamingTheProblem) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TriangleSoup wall;  // vertical only: nothing to stand on
  wall.vertices = {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}};
  wall.indices = {0, 1, 2, 0, 2, 3};
  TriangleSoup ragged = square_floor(true);
  ragged.indices.pop_back();
  TriangleSoup out_of_range = square_floor(true);
  out_of_range.indices[4] = 9;
  TriangleSoup not_finite = square_floor(true);
  not_finite.vertices[2].y = nan;
  BuildSettings zero_cell;
  zero_cell.cell_size = 0;
  BuildSettings steep;
  steep.max_slope = 90;
  BuildSettings wide;
  wide.agent_radius = 2.5f;  // wider than the whole floor
  BuildSettings ccw_only;
  ccw_only.walkable_winding = Winding::CounterClockwise;

  const BadBuild cases[] = {
      {"empty input", {}, {}, "no triangles"},
      {"indices not in threes", ragged, {}, "whole triangles"},
      {"index past the vertices", out_of_range, {}, "uses vertex 9"},
      {"vertex not a number", not_finite, {}, "vertex 2 is not a finite point"},
      {"only a wall", wall, {}, "can be walked on"},
      {"floor facing the other way", square_floor(true), ccw_only, "can be walked on"},
      {"zero cell size", square_floor(true), zero_cell, "cell size must be above 0"},
      {"slope of 90 degrees", square_floor(true), steep, "max slope"},
      {"agent wider than the floor", square_floor(true), wide, "no walkable area is left"},
  };
  for (const BadBuild& c : cases) {
    SCOPED_TRACE(c.name);
    BuildResult r = NavMesh::build(c.soup, c.settings);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.mesh, nullptr);
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
  }
}

TEST(NavMeshBuild, AcceptsTheWindingItIsToldTo) {
  struct Case {
    bool clockwise;
    Winding winding;
    bool builds;
  };
  const Case cases[] = {
      {true, Winding::Either, true},           {false, Winding::Either, true},
      {true, Winding::Clockwise, true},        {false, Winding::Clockwise, false},
      {true, Winding::CounterClockwise, false}, {false, Winding::CounterClockwise, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clockwise ? "clockwise" : "counter-clockwise") + " floor, winding " +
                 std::to_string(static_cast<int>(c.winding)));
    BuildSettings s;
    s.walkable_winding = c.winding;
    BuildResult r = NavMesh::build(square_floor(c.clockwise), s);
    EXPECT_EQ(static_cast<bool>(r), c.builds) << r.error;
    if (r) {
      auto p = r.mesh->nearest_point({0, 1, 0});
      ASSERT_TRUE(p);
      EXPECT_NEAR(p->y, 0, 0.05f);
    }
  }
}

TEST(NavMeshQuery, NearestPointStaysOnTheWalkableFloor) {
  auto mesh = build_or_fail(scenes::floor_with_wall());
  ASSERT_TRUE(mesh);

  auto above = mesh->nearest_point({3, 1.5f, -4});
  ASSERT_TRUE(above);
  EXPECT_NEAR(above->x, 3, 0.05f);
  EXPECT_NEAR(above->y, 0, 0.05f);
  EXPECT_NEAR(above->z, -4, 0.05f);

  // Inside the wall: the answer lies beside it, at least an agent radius off its face.
  auto in_wall = mesh->nearest_point({0, 0, 0.1f});
  ASSERT_TRUE(in_wall);
  EXPECT_GE(std::fabs(in_wall->z), scenes::kWallHalfThickness + 0.45f);

  EXPECT_FALSE(mesh->nearest_point({50, 0, 0}));
  EXPECT_FALSE(mesh->nearest_point({0, 20, 0}));
}

TEST(NavMeshQuery, PathGoesAroundTheWall) {
  auto mesh = build_or_fail(scenes::floor_with_wall());
  ASSERT_TRUE(mesh);
  Path path = mesh->find_path({0, 0, -5}, {0, 0, 5});
  ASSERT_EQ(path.status, PathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(distance(path.corners.front(), {0, 0, -5}), 0, 0.05f);
  EXPECT_NEAR(distance(path.corners.back(), {0, 0, 5}), 0, 0.05f);
  // Every corner in the wall's band passes beyond one of its ends, clear by the radius.
  bool rounds_an_end = false;
  for (Vec3 c : path.corners) {
    if (std::fabs(c.z) < scenes::kWallHalfThickness + 0.5f) {
      EXPECT_GE(std::fabs(c.x), scenes::kWallHalfLength + 0.45f) << c.x << ", " << c.z;
      rounds_an_end = true;
    }
  }
  EXPECT_TRUE(rounds_an_end);
  // Around one end: two legs from the middle out past the end of the wall and back.
  EXPECT_GT(path.length(), 2 * std::sqrt(6.5f * 6.5f + 5 * 5.0f) - 0.2f);
  EXPECT_TRUE(mesh->is_reachable({0, 0, -5}, {0, 0, 5}));
}

TEST(NavMeshQuery, IslandIsUnreachableAndThePathEndsAtTheNearestShore) {
  auto mesh = build_or_fail(scenes::floor_and_island());
  ASSERT_TRUE(mesh);
  const Vec3 start{-5, 0, 0}, island{20, 0, 0};
  ASSERT_TRUE(mesh->nearest_point(island));  // the island has a mesh, only no way there

  EXPECT_FALSE(mesh->is_reachable(start, island));
  EXPECT_TRUE(mesh->is_reachable(start, {8, 0, 3}));
  Path path = mesh->find_path(start, island);
  EXPECT_EQ(path.status, PathStatus::Partial);
  ASSERT_FALSE(path.corners.empty());
  // The floor's edge facing the island, pulled in by the agent radius.
  EXPECT_NEAR(path.corners.back().x, 9.5f, 0.15f);
  EXPECT_NEAR(path.corners.back().z, 0, 0.15f);

  Path nowhere = mesh->find_path(start, {60, 0, 0});
  EXPECT_EQ(nowhere.status, PathStatus::Invalid);
  EXPECT_TRUE(nowhere.corners.empty());
  EXPECT_FALSE(mesh->is_reachable(start, {60, 0, 0}));
}

TEST(NavMeshQuery, TerrainIsWalkedAcrossTilesAndIntoTheHouseThroughItsDoorways) {
  auto mesh = build_or_fail(scenes::terrain_with_house());
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->tile_count(), 16);

  // Corner to corner over the hills: many tile seams, still one complete path, on the ground.
  const Vec3 a{-90, scenes::terrain_height(-90, -90), -90}, b{90, scenes::terrain_height(90, 85), 85};
  Path across = mesh->find_path(a, b);
  ASSERT_EQ(across.status, PathStatus::Complete);
  EXPECT_LT(across.length(), distance(a, b) * 1.15f);
  for (Vec3 c : across.corners) EXPECT_NEAR(c.y, scenes::terrain_height(c.x, c.z), 0.2f);

  // From the yard to the back room: through the front door, then through the inner one.
  Path in = mesh->find_path({0, 0, -20}, {-3, scenes::kHouseFloorTop, 2.5f});
  ASSERT_EQ(in.status, PathStatus::Complete);
  bool front = false, inner = false;
  for (std::size_t i = 1; i < in.corners.size(); ++i) {
    const Vec3 p = in.corners[i - 1], q = in.corners[i];
    auto crossing_x = [&](float z) { return p.x + (q.x - p.x) * (z - p.z) / (q.z - p.z); };
    if ((p.z - scenes::kHouseFrontZ) * (q.z - scenes::kHouseFrontZ) < 0) {
      EXPECT_LT(std::fabs(crossing_x(scenes::kHouseFrontZ)), scenes::kDoorHalfWidth);
      front = true;
    }
    if ((p.z - scenes::kHouseInnerWallZ) * (q.z - scenes::kHouseInnerWallZ) < 0) {
      EXPECT_LT(std::fabs(crossing_x(scenes::kHouseInnerWallZ) - 2.0f), scenes::kDoorHalfWidth);
      inner = true;
    }
  }
  EXPECT_TRUE(front);
  EXPECT_TRUE(inner);
}

}  // namespace
}  // namespace nw::nav
