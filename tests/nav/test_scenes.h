// Small levels for the navigation tests and benchmarks.
#pragma once

#include "platform/nav/triangle_soup.h"

namespace nw::nav::scenes {

// A 20 x 20 m floor (top at y = 0, centred on the origin) split by a wall 2 m high and
// 0.4 m thick that runs along z = 0 from x = -6 to x = 6.
inline constexpr float kWallHalfLength = 6.0f;
inline constexpr float kWallHalfThickness = 0.2f;
TriangleSoup floor_with_wall();

// The same floor without the wall, and a 8 x 8 m island centred on (20, 0, 0) that no
// walk can reach: the gap from x = 10 to x = 16 is open air.
TriangleSoup floor_and_island();

// A 200 x 200 m terrain of 1 m cells with gentle hills, centred on the origin, flat near
// the middle where a 10 x 8 m house stands: a floor 0.15 m above the ground, walls
// 3 m high, a front doorway 1.8 m wide at z = -4 and an inner wall at z = 1 with its own
// doorway, and a roof.
inline constexpr float kHouseFrontZ = -4.0f;
inline constexpr float kHouseInnerWallZ = 1.0f;
inline constexpr float kDoorHalfWidth = 0.9f;
inline constexpr float kHouseFloorTop = 0.15f;
TriangleSoup terrain_with_house();
// The terrain's ground height at (x, z).
float terrain_height(float x, float z);

}  // namespace nw::nav::scenes
