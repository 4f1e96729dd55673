/*
 * Builds the triangle soups the navigation tests walk on, plus the ground height they compare
 * against. Each scene starts from an empty soup, appends boxes given by opposite corners and
 * returns it by value, so scenes share no state. The hills are sampled from the same height
 * function the tests call, so the two agree at grid points.
 */
#include "tests/nav/test_scenes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nw::nav::scenes {
namespace {

// An axis-aligned box from `lo` to `hi`.
void box(TriangleSoup& soup, Vec3 lo, Vec3 hi) {
  soup.add_box(Mat4::trs((lo + hi) * 0.5f, Quat::identity(), Vec3::one()), (hi - lo) * 0.5f);
}

// The slab's top is at y = 0, the height the flat tests expect.
void floor20(TriangleSoup& soup) { box(soup, {-10, -0.5f, -10}, {10, 0, 10}); }

}  // namespace

TriangleSoup floor_with_wall() {
  TriangleSoup soup;
  floor20(soup);
  box(soup, {-kWallHalfLength, 0, -kWallHalfThickness}, {kWallHalfLength, 2, kWallHalfThickness});
  return soup;
}

TriangleSoup floor_and_island() {
  TriangleSoup soup;
  floor20(soup);
  // Level with the floor, so only the 6 m gap from x = 10 to 16 cuts it off.
  box(soup, {16, -0.5f, -4}, {24, 0, 4});
  return soup;
}

float terrain_height(float x, float z) {
  const float hills = 2.0f * std::sin(x / 23.0f) * std::cos(z / 17.0f) +
                      1.5f * std::sin((x + z) / 41.0f) + 0.6f * std::cos(x / 9.0f - z / 13.0f);
  // Levelled around the house so its doorway meets the ground.
  const float r = std::sqrt(x * x + z * z);
  // Flat within 12 m of the origin, full hills from 32 m; at 22 m, t = 0.5 and half the height
  // remains.
  const float t = std::clamp((r - 12.0f) / 20.0f, 0.0f, 1.0f);
  return hills * t * t * (3 - 2 * t);
}

TriangleSoup terrain_with_house() {
  TriangleSoup soup;
  constexpr int kCells = 200;
  std::vector<float> heights;
  heights.reserve((kCells + 1) * (kCells + 1));
  // Row by row in z, 201 samples each way; subtracting 100 matches the field's corner at -100.
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x)
      heights.push_back(terrain_height(static_cast<float>(x - kCells / 2), static_cast<float>(z - kCells / 2)));
  soup.add_height_field({-kCells / 2.0f, 0, -kCells / 2.0f}, 1.0f, kCells, kCells, heights);

  constexpr float x0 = -5, x1 = 5, z0 = kHouseFrontZ, z1 = 4, t = 0.2f;
  constexpr float floor = kHouseFloorTop, top = floor + 3.0f;
  box(soup, {x0, -0.5f, z0}, {x1, floor, z1});
  // Front wall with its doorway.
  box(soup, {x0, floor, z0}, {-kDoorHalfWidth, top, z0 + t});
  box(soup, {kDoorHalfWidth, floor, z0}, {x1, top, z0 + t});
  // Lintel: leaves 2.2 m of headroom in the doorway.
  box(soup, {-kDoorHalfWidth, floor + 2.2f, z0}, {kDoorHalfWidth, top, z0 + t});
  // Back and side walls.
  box(soup, {x0, floor, z1 - t}, {x1, top, z1});
  box(soup, {x0, floor, z0}, {x0 + t, top, z1});
  box(soup, {x1 - t, floor, z0}, {x1, top, z1});
  // Inner wall, its doorway off to one side.
  constexpr float zi = kHouseInnerWallZ;
  // This gap is centred on x = 2 and has no lintel.
  box(soup, {x0, floor, zi - t / 2}, {2.0f - kDoorHalfWidth, top, zi + t / 2});
  box(soup, {2.0f + kDoorHalfWidth, floor, zi - t / 2}, {x1, top, zi + t / 2});
  // Roof.
  box(soup, {x0 - 0.3f, top, z0 - 0.3f}, {x1 + 0.3f, top + 0.2f, z1 + 0.3f});
  return soup;
}

}  // namespace nw::nav::scenes
