// Physics figures on a level-sized scene of about 300 colliders: our ray cast
// against Bullet's bare rayTest on the same world and the same rays, the
// character controller's move, and a simulation step.
//
//   figure physics_raycast_ns        one Space::raycast
//   figure bullet_raytest_ns         one btCollisionWorld::rayTest, closest hit
//   figure physics_raycast_overhead  the ratio of the two (goal: at most 1.2)
//   figure physics_raycasts_per_s    rays per second through Space::raycast
//   figure physics_character_move_ns one move of the walking player
//   figure physics_step_us           one 0.02 s step with 20 bodies falling about
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/space_state.h"

using namespace nw;
using namespace nw::phys;

namespace {

using Clock = std::chrono::steady_clock;

Quat yaw(float degrees) {
  float h = degrees * kDeg2Rad * 0.5f;
  return Quat{0, std::sin(h), 0, std::cos(h)};
}

float ground(float x, float z) { return 1.5f * std::sin(x * 0.05f) * std::cos(z * 0.07f); }

// Terrain, a house of triangles, trees, rocks, crates, doors, device triggers
// (some on the layer taps ignore) and a few bodies: 300 colliders.
std::vector<ColliderId> build_level(Space& space, std::mt19937& rng) {
  std::uniform_real_distribution<float> u(0, 1);
  std::vector<ColliderId> bodies;
  UserId user = 1;

  TerrainShape t;
  t.samples_x = t.samples_z = 129;
  t.size_x = t.size_z = 200;
  t.origin = {-100, 0, -100};
  for (int z = 0; z < 129; ++z)
    for (int x = 0; x < 129; ++x) t.heights.push_back(ground(-100 + x * 200.0f / 128, -100 + z * 200.0f / 128));
  ColliderDesc terrain;
  terrain.user = user++;
  terrain.shape = t;
  space.add_collider(terrain);

  MeshShape house;  // an open box of walls and a floor, 12 × 4 × 10
  Vec3 c[8] = {{-6, 0, -5}, {6, 0, -5}, {6, 0, 5}, {-6, 0, 5}, {-6, 4, -5}, {6, 4, -5}, {6, 4, 5}, {-6, 4, 5}};
  house.vertices.assign(c, c + 8);
  house.indices = {0, 1, 2, 0, 2, 3, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
  ColliderDesc mesh;
  mesh.user = user++;
  mesh.shape = house;
  mesh.pose.position = {20, ground(20, 20), 20};
  space.add_collider(mesh);

  auto spot = [&](float spread) {
    float x = (u(rng) - 0.5f) * spread, z = (u(rng) - 0.5f) * spread;
    return Vec3{x, ground(x, z), z};
  };
  for (int i = 0; i < 120; ++i) {  // trees
    ColliderDesc d;
    d.user = user++;
    d.shape = CapsuleShape{0.3f + 0.2f * u(rng), 6, {0, 3, 0}};
    d.pose.position = spot(180);
    space.add_collider(d);
  }
  for (int i = 0; i < 80; ++i) {  // rocks and crates
    ColliderDesc d;
    d.user = user++;
    if (i % 2) d.shape = SphereShape{0.4f + u(rng), {}};
    else d.shape = BoxShape{{0.3f + u(rng), 0.3f + u(rng), 0.3f + u(rng)}, {}};
    d.pose = Pose::at(spot(160), yaw(360 * u(rng)));
    space.add_collider(d);
  }
  for (int i = 0; i < 38; ++i) {  // doors
    ColliderDesc d;
    d.user = user++;
    d.shape = BoxShape{{0.5f, 1, 0.05f}, {0.5f, 1, 0}};
    d.pose = Pose::at(spot(60), yaw(90 * (i % 4)));
    d.motion = Motion::Kinematic;
    space.add_collider(d);
  }
  for (int i = 0; i < 40; ++i) {  // trigger volumes, half of them out of the taps' way
    ColliderDesc d;
    d.user = user++;
    d.shape = BoxShape{{1.5f, 1.5f, 1.5f}, {0, 1.5f, 0}};
    d.pose.position = spot(150);
    d.trigger = true;
    d.layer = i % 2 ? kIgnoreRaycastLayer : 0;
    space.add_collider(d);
  }
  for (int i = 0; i < 20; ++i) {  // bodies
    ColliderDesc d;
    d.user = user++;
    d.shape = BoxShape{{0.3f, 0.3f, 0.3f}, {}};
    d.pose.position = spot(40) + Vec3{0, 3 + 5 * u(rng), 0};
    d.motion = Motion::Dynamic;
    bodies.push_back(*space.add_collider(d));
  }
  return bodies;
}

struct Ray {
  Vec3 origin, direction;
  float reach;
};

// Taps (4 units from eye height), sight lines (20 units) and ground probes
// (straight down, 5 units and endless), as the scripts cast them.
std::vector<Ray> make_rays(std::mt19937& rng, int count) {
  std::uniform_real_distribution<float> u(0, 1);
  std::vector<Ray> rays;
  for (int i = 0; i < count; ++i) {
    float x = (u(rng) - 0.5f) * 120, z = (u(rng) - 0.5f) * 120;
    Vec3 eye{x, ground(x, z) + 1.6f, z};
    float a = u(rng) * 2 * kPi;
    Vec3 level{std::cos(a), (u(rng) - 0.6f) * 0.5f, std::sin(a)};
    switch (i % 4) {
      case 0: rays.push_back({eye, level.normalized(), 4}); break;
      case 1: rays.push_back({eye, level.normalized(), 20}); break;
      case 2: rays.push_back({eye, -Vec3::up(), 5}); break;
      default: rays.push_back({{x, 0, z}, -Vec3::up(), 1e4f}); break;
    }
  }
  return rays;
}

template <class Fn>
double best_ns_per_call(int calls, int rounds, Fn&& fn) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    fn();
    double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / calls;
    best = std::min(best, ns);
  }
  return best;
}

}  // namespace

int main() {
  std::mt19937 rng(20240611);
  Space space;
  std::vector<ColliderId> bodies = build_level(space, rng);
  std::printf("scene: %zu colliders\n", space.collider_count());

  for (int i = 0; i < 100; ++i) space.step(kFixedStep);

  std::vector<Ray> rays = make_rays(rng, 4096);
  btDiscreteDynamicsWorld& world = SpaceAccess::world(space);
  // Bullet's call gets the same finite segments ours works out: an endless ray
  // ends a unit past the scene's farthest corner.
  std::vector<std::pair<btVector3, btVector3>> segments;
  btVector3 lo, hi;
  world.getBroadphase()->getBroadphaseAabb(lo, hi);
  for (const Ray& r : rays) {
    btVector3 o(r.origin.x, r.origin.y, r.origin.z);
    btVector3 corner(std::max(btFabs(lo.x() - o.x()), btFabs(hi.x() - o.x())),
                     std::max(btFabs(lo.y() - o.y()), btFabs(hi.y() - o.y())),
                     std::max(btFabs(lo.z() - o.z()), btFabs(hi.z() - o.z())));
    float reach = std::min(r.reach, float(corner.length()) + 1.0f);
    Vec3 to = r.origin + r.direction * reach;
    segments.emplace_back(btVector3(r.origin.x, r.origin.y, r.origin.z), btVector3(to.x, to.y, to.z));
  }

  double sink = 0;
  int hits = 0;
  auto ours = [&] {
    for (const Ray& r : rays) {
      if (auto h = space.raycast(r.origin, r.direction, r.reach)) {
        sink += h->distance + h->normal.y;
        ++hits;
      }
    }
  };
  auto raw = [&] {
    for (const auto& [from, to] : segments) {
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      world.rayTest(from, to, cb);
      if (cb.hasHit()) sink += cb.m_closestHitFraction + cb.m_hitNormalWorld.y();
    }
  };
  // Interleaved rounds so that both see the same machine load.
  double ours_ns = 1e300, raw_ns = 1e300;
  for (int round = 0; round < 15; ++round) {
    ours_ns = std::min(ours_ns, best_ns_per_call(int(rays.size()), 1, ours));
    raw_ns = std::min(raw_ns, best_ns_per_call(int(segments.size()), 1, raw));
  }
  std::printf("rays: %zu, of which %.0f%% hit\n", rays.size(), 100.0 * hits / (15.0 * rays.size()));
  std::printf("figure physics_raycast_ns %.1f ns\n", ours_ns);
  std::printf("figure bullet_raytest_ns %.1f ns\n", raw_ns);
  std::printf("figure physics_raycast_overhead %.3f x\n", ours_ns / raw_ns);
  std::printf("figure physics_raycasts_per_s %.0f 1/s\n", 1e9 / ours_ns);

  // The player walking the level in circles at 4 m/s, with the script's gravity.
  ControllerDesc p;
  p.user = 9999;
  p.position = {0, ground(0, 0) + 0.5f, 0};
  p.center = {0, 1, 0};
  ColliderId player = *space.add_controller(p);
  const float dt = 1.0f / 60.0f;
  const int moves = 6000;
  float heading = 0, fall = 0;
  double move_ns = best_ns_per_call(moves, 5, [&] {
    for (int i = 0; i < moves; ++i) {
      heading += 0.01f;
      if (!space.is_grounded(player)) fall -= 9.81f * dt;
      Vec3 m{std::cos(heading) * 4, fall - 9.81f, std::sin(heading) * 4};
      space.move(player, m * dt, dt);
      if (space.is_grounded(player)) fall = 0;
    }
  });
  std::printf("figure physics_character_move_ns %.1f ns\n", move_ns);

  const int steps = 500;
  double step_ns = best_ns_per_call(steps, 3, [&] {
    for (int i = 0; i < steps; ++i) {
      if (i % 100 == 0) {
        for (ColliderId b : bodies) space.set_velocity(b, {0, 6, 0});  // keep them tumbling
      }
      space.step(kFixedStep);
    }
  });
  std::printf("figure physics_step_us %.2f us\n", step_ns / 1000.0);
  if (sink == 12345.678) std::printf("\n");
  return 0;
}
