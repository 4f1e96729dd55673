/*
 * Answers queries on a finished mesh in two stages: snap moves a world point onto a polygon inside
 * a search box, then plan searches for a corridor of polygons between two snapped points.
 * find_path pulls that corridor tight into straight corners, while is_reachable keeps only the
 * status. The agents call the same snap and plan directly, so a change to either also alters how
 * they move.
 */
#include <recastnavigation/DetourAlloc.h>

#include "platform/nav/nav_mesh_impl.h"

namespace nw::nav {

float Path::length() const {
  float total = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) total += distance(corners[i - 1], corners[i]);
  return total;
}

// The query holds a pointer to the mesh, so it is freed first; both calls accept null.
NavMesh::Impl::~Impl() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

std::optional<MeshPoint> NavMesh::Impl::snap(Vec3 p, Vec3 half_extents) const {
  MeshPoint out;
  DtVec nearest;
  const dtStatus status =
      query->findNearestPoly(DtVec(p), DtVec(half_extents), &filter, &out.poly, nearest);
  // Detour reports success with polygon 0 when the box holds nothing that passes the filter, so
  // the status alone is not enough.
  if (dtStatusFailed(status) || out.poly == 0) return std::nullopt;
  out.point = to_vec3(nearest);
  return out;
}

PathStatus NavMesh::Impl::plan(const MeshPoint& a, const MeshPoint& b,
                               std::vector<dtPolyRef>& polys, Vec3& end) const {
  polys.resize(kMaxPathPolys);
  int count = 0;
  const dtStatus status = query->findPath(a.poly, b.poly, DtVec(a.point), DtVec(b.point), &filter,
                                          polys.data(), &count, kMaxPathPolys);
  polys.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  if (dtStatusFailed(status) || count == 0) return PathStatus::Invalid;
  end = b.point;
  // A search cut short by its node pool or the kMaxPathPolys buffer still counts as success, and
  // falls through to Partial.
  if (polys.back() == b.poly) return PathStatus::Complete;
  // The search ends on the polygon nearest to the destination; walk to its closest point.
  DtVec closest;
  if (dtStatusSucceed(query->closestPointOnPoly(polys.back(), DtVec(b.point), closest, nullptr)))
    end = to_vec3(closest);
  return PathStatus::Partial;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

const BuildSettings& NavMesh::settings() const { return impl_->settings; }
int NavMesh::tile_count() const { return impl_->tiles; }
int NavMesh::polygon_count() const { return impl_->polygons; }

std::optional<Vec3> NavMesh::nearest_point(Vec3 p, Vec3 half_extents) const {
  auto hit = impl_->snap(p, half_extents);
  if (!hit) return std::nullopt;
  return hit->point;
}

Path NavMesh::find_path(Vec3 from, Vec3 to, Vec3 half_extents) const {
  Path path;
  auto a = impl_->snap(from, half_extents);
  auto b = impl_->snap(to, half_extents);
  if (!a || !b) return path;
  std::vector<dtPolyRef> polys;
  Vec3 end;
  path.status = impl_->plan(*a, *b, polys, end);
  if (path.status == PathStatus::Invalid) return path;

  // Neighbouring polygons share one edge, which adds at most one corner, and the two ends come on
  // top: 3 polygons give up to 4 corners and get 5 slots.
  const int max_corners = static_cast<int>(polys.size()) + 2;
  std::vector<float> corners(static_cast<std::size_t>(max_corners) * 3);
  int count = 0;
  const dtStatus status =
      impl_->query->findStraightPath(DtVec(a->point), DtVec(end), polys.data(),
                                     static_cast<int>(polys.size()), corners.data(), nullptr,
                                     nullptr, &count, max_corners);
  if (dtStatusFailed(status)) {
    path.status = PathStatus::Invalid;
    return path;
  }
  path.corners.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) path.corners.push_back(to_vec3(&corners[i * 3]));
  return path;
}

bool NavMesh::is_reachable(Vec3 from, Vec3 to, Vec3 half_extents) const {
  auto a = impl_->snap(from, half_extents);
  auto b = impl_->snap(to, half_extents);
  if (!a || !b) return false;
  std::vector<dtPolyRef> polys;
  Vec3 end;
  // Partial counts as unreachable, even though find_path would return corners for it.
  return impl_->plan(*a, *b, polys, end) == PathStatus::Complete;
}

}  // namespace nw::nav
