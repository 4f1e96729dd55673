// Private to platform/nav: the Detour objects behind a NavMesh and the small helpers
// that move our vectors in and out of Detour's float triples.
#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <vector>

#include "platform/nav/nav_mesh.h"

namespace nw::nav {

struct DtVec {
  float v[3];
  DtVec() : v{0, 0, 0} {}
  DtVec(Vec3 p) : v{p.x, p.y, p.z} {}  // converting on purpose
  operator const float*() const { return v; }
  operator float*() { return v; }
};

inline Vec3 to_vec3(const float* p) { return {p[0], p[1], p[2]}; }

// A point snapped onto the mesh: the polygon it lies on and where.
struct MeshPoint {
  dtPolyRef poly = 0;
  Vec3 point;
};

// Polygons a planned path may pass through. A path across the whole 200 m level crosses
// a few hundred; a longer one comes back partial, cut where the buffer ends.
inline constexpr int kMaxPathPolys = 4096;

// Detour's walkable polygons carry this flag; the query filter asks for it.
inline constexpr unsigned short kWalkFlag = 1;

struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  // The one query object of this mesh. Queries keep their search state in it, so the
  // mesh is used from one thread at a time, as the whole game is.
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  BuildSettings settings;
  int tiles = 0;
  int polygons = 0;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl();

  std::optional<MeshPoint> snap(Vec3 p, Vec3 half_extents) const;
  // Plans the polygon corridor from `a` to `b` into `polys` (resized to fit). Partial
  // when `b` cannot be reached; `end` is then the reachable point nearest to it.
  PathStatus plan(const MeshPoint& a, const MeshPoint& b, std::vector<dtPolyRef>& polys,
                  Vec3& end) const;
};

}  // namespace nw::nav
