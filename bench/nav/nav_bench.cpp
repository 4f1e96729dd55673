// Navigation figures: building the level's mesh, and an agent's cost per frame.
//   figure navmesh_build_ms          200 x 200 m hilly terrain with a house, default settings
//   figure navmesh_build_1thread_ms  the same on one thread
//   figure nav_agent_update_us       one agent walking across the terrain, per update
//   figure nav_chase_frame_us        one agent chasing a moving point: set_destination + update
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/nav/nav.h"
#include "tests/nav/test_scenes.h"

namespace {

using Clock = std::chrono::steady_clock;
using nw::Vec3;
namespace nav = nw::nav;

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double build_ms(const nav::TriangleSoup& soup, const nav::BuildSettings& s, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    nav::BuildResult r = nav::NavMesh::build(soup, s);
    times.push_back(seconds_since(t0) * 1e3);
    if (!r) {
      std::fprintf(stderr, "nav_bench: build failed: %s\n", r.error.c_str());
      return -1;
    }
  }
  return median(times);
}

Vec3 ground(float x, float z) { return {x, nav::scenes::terrain_height(x, z), z}; }

}  // namespace

int main() {
  const nav::TriangleSoup soup = nav::scenes::terrain_with_house();
  std::printf("terrain with house: %zu triangles\n", soup.triangle_count());

  nav::BuildSettings threaded;
  nav::BuildSettings single;
  single.threads = 1;
  const double ms = build_ms(soup, threaded, 7);
  const double ms1 = build_ms(soup, single, 3);
  if (ms < 0 || ms1 < 0) return 1;

  nav::BuildResult built = nav::NavMesh::build(soup);
  std::printf("mesh: %d tiles, %d polygons\n", built.mesh->tile_count(), built.mesh->polygon_count());

  // Walking: back and forth between far corners of the level, through the house.
  nav::NavAgents agents(built.mesh);
  nav::AgentParams p;
  p.speed = 5;
  const Vec3 ends[] = {ground(-80, -80), {-3, nav::scenes::kHouseFloorTop, 2.5f}, ground(85, 70)};
  const nav::AgentId walker = agents.add_agent(ends[0], p);
  int leg = 1;
  agents.set_destination(walker, ends[leg]);
  constexpr float kFrame = 1.0f / 60.0f;
  constexpr int kFrames = 60 * 200;
  double walk_time = 0;
  for (int f = 0; f < kFrames; ++f) {
    const auto t0 = Clock::now();
    agents.update(kFrame);
    walk_time += seconds_since(t0);
    if (agents.remaining_distance(walker) < 0.05f) {
      leg = (leg + 1) % 3;
      agents.set_destination(walker, ends[leg]);
    }
  }
  agents.remove_agent(walker);

  // Chasing: the target circles 15 m away and the destination is set every frame.
  const nav::AgentId chaser = agents.add_agent(ground(30, -40), p);
  const auto t0 = Clock::now();
  for (int f = 0; f < kFrames; ++f) {
    const float a = static_cast<float>(f) * kFrame * 0.3f;
    agents.set_destination(chaser, ground(40 + 15 * std::cos(a), -40 + 15 * std::sin(a)));
    agents.update(kFrame);
  }
  const double chase_time = seconds_since(t0);

  std::printf("figure navmesh_build_ms %.1f ms\n", ms);
  std::printf("figure navmesh_build_1thread_ms %.1f ms\n", ms1);
  std::printf("figure nav_agent_update_us %.2f us\n", walk_time / kFrames * 1e6);
  std::printf("figure nav_chase_frame_us %.2f us\n", chase_time / kFrames * 1e6);
  return 0;
}
