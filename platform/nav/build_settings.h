// How a navigation mesh is cut out of the level's static geometry.
#pragma once

namespace nw::nav {

// Which face of a triangle counts as its top when deciding whether it can be walked on.
// Our meshes put front faces clockwise when seen from outside, but imported or mirrored
// geometry often comes the other way round, so by default both faces are accepted.
enum class Winding { Either, Clockwise, CounterClockwise };

struct BuildSettings {
  float agent_radius = 0.5f;  // metres kept clear of walls and ledges
  float agent_height = 2.0f;  // headroom needed under ceilings, doorframes, branches
  float max_climb = 0.4f;     // highest step walked onto without a ramp
  float max_slope = 45.0f;    // steepest walkable ground, degrees
  // Horizontal voxel size. A quarter metre cuts exactly the default radius off the
  // walls (two cells) and builds the whole level in about two thirds of the time a
  // fifth of a metre takes.
  float cell_size = 0.25f;
  float cell_height = 0.1f;   // vertical voxel size; heights are good to half of it
  int tile_cells = 100;       // cells along each side of a tile
  Winding walkable_winding = Winding::Either;
  // Tiles are independent, so large levels build on several threads; 0 picks a count
  // from the hardware, 1 keeps the build on the caller's thread.
  int threads = 0;
};

}  // namespace nw::nav
