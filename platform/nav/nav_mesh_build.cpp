// Recast's pipeline, one tile at a time: rasterise the triangles touching the tile,
// filter what an agent cannot stand on, carve the agent's radius off the walls, split
// the floor into regions, trace their outlines into polygons, and hand those to Detour.
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "platform/nav/nav_mesh_impl.h"

namespace nw::nav {
namespace {

// Recast reports failures through its context's log; the build keeps the errors so that
// its message can say which step gave up and why.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string errors;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors.empty()) errors += "; ";
    errors.append(msg, static_cast<std::size_t>(len));
  }
};

struct FreeHeightfield { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct FreeCompact { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct FreeContours { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct FreePolyMesh { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct FreeDetail { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// The input, checked and laid out the way Recast reads it, with the triangles sorted
// into the tiles they touch.
struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};
  int tiles_x = 0;
  int tiles_z = 0;
  float tile_width = 0;
  std::vector<std::vector<int>> tile_tris;
  int vertex_count() const { return static_cast<int>(verts.size() / 3); }
};

struct TileOutput {
  unsigned char* data = nullptr;  // Detour tile data, freed by the mesh once added
  int size = 0;
  std::string error;
};

std::string fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string check_settings(const BuildSettings& s) {
  auto bad = [](const char* what, float v, const char* need) {
    return std::string("navmesh build: ") + what + " must be " + need + " (got " + fmt(v) + ")";
  };
  if (!(s.cell_size > 0) || !std::isfinite(s.cell_size)) return bad("cell size", s.cell_size, "above 0");
  if (!(s.cell_height > 0) || !std::isfinite(s.cell_height))
    return bad("cell height", s.cell_height, "above 0");
  if (!(s.agent_radius >= 0) || !std::isfinite(s.agent_radius))
    return bad("agent radius", s.agent_radius, "0 or more");
  if (!(s.agent_height > 0) || !std::isfinite(s.agent_height))
    return bad("agent height", s.agent_height, "above 0");
  if (!(s.max_climb >= 0) || !std::isfinite(s.max_climb)) return bad("max climb", s.max_climb, "0 or more");
  if (!(s.max_slope >= 0 && s.max_slope < 90)) return bad("max slope", s.max_slope, "from 0 to below 90 degrees");
  if (s.tile_cells < 16 || s.tile_cells > 1024)
    return bad("tile size", static_cast<float>(s.tile_cells), "from 16 to 1024 cells");
  return {};
}

// Which triangles an agent may stand on: those whose top faces up no steeper than the
// slope limit. Which face is the top depends on the winding setting.
unsigned char walkable_area(const float* a, const float* b, const float* c, float min_up,
                            Winding winding) {
  const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  // Recast's cross product points out of a face that is clockwise seen from above in
  // our left-handed space, the same faces the game treats as front faces.
  float n[3];
  rcVcross(n, e0, e1);
  const float len = std::sqrt(rcVdot(n, n));
  if (len <= 1e-12f) return RC_NULL_AREA;
  const float up = n[1] / len;
  const bool ok = winding == Winding::Clockwise          ? up > min_up
                  : winding == Winding::CounterClockwise ? -up > min_up
                                                         : std::fabs(up) > min_up;
  return ok ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

std::string prepare(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices,
                    const BuildSettings& s, int border_cells, Geometry& g) {
  if (vertices.empty() || indices.empty()) return "navmesh build: no triangles were given";
  if (indices.size() % 3 != 0)
    return "navmesh build: " + std::to_string(indices.size()) +
           " indices do not make whole triangles (need a multiple of 3)";
  if (vertices.size() > static_cast<std::size_t>(INT32_MAX / 3) || indices.size() > INT32_MAX)
    return "navmesh build: too much geometry for one mesh";

  g.verts.resize(vertices.size() * 3);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vec3 v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      return "navmesh build: vertex " + std::to_string(i) + " is not a finite point";
    g.verts[i * 3 + 0] = v.x;
    g.verts[i * 3 + 1] = v.y;
    g.verts[i * 3 + 2] = v.z;
  }
  g.tris.resize(indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size())
      return "navmesh build: triangle " + std::to_string(i / 3) + " uses vertex " +
             std::to_string(indices[i]) + " but there are only " + std::to_string(vertices.size()) +
             " vertices";
    g.tris[i] = static_cast<int>(indices[i]);
  }
  rcCalcBounds(g.verts.data(), g.vertex_count(), g.bmin, g.bmax);

  const int tri_count = static_cast<int>(g.tris.size() / 3);
  const float min_up = std::cos(s.max_slope * kDeg2Rad);
  g.areas.resize(static_cast<std::size_t>(tri_count));
  int walkable = 0;
  for (int t = 0; t < tri_count; ++t) {
    const int* tri = &g.tris[static_cast<std::size_t>(t) * 3];
    g.areas[t] = walkable_area(&g.verts[tri[0] * 3], &g.verts[tri[1] * 3], &g.verts[tri[2] * 3],
                               min_up, s.walkable_winding);
    walkable += g.areas[t] == RC_WALKABLE_AREA;
  }
  if (walkable == 0)
    return "navmesh build: none of the " + std::to_string(tri_count) +
           " triangles can be walked on (all steeper than " + fmt(s.max_slope) +
           " degrees or facing the wrong way)";

  g.tile_width = static_cast<float>(s.tile_cells) * s.cell_size;
  g.tiles_x = std::max(1, static_cast<int>(std::ceil((g.bmax[0] - g.bmin[0]) / g.tile_width)));
  g.tiles_z = std::max(1, static_cast<int>(std::ceil((g.bmax[2] - g.bmin[2]) / g.tile_width)));
  // Detour numbers polygons with 22 bits shared between tile and polygon; keep at least
  // 2^8 polygons per tile.
  if (static_cast<long long>(g.tiles_x) * g.tiles_z > (1 << 14))
    return "navmesh build: the level spans " + std::to_string(g.tiles_x) + " x " +
           std::to_string(g.tiles_z) + " tiles, more than 16384; raise the cell or tile size";

  // A tile also rasterises a border around itself so that the walls just outside it
  // still carve its floor; a triangle goes to every tile whose bordered box it touches.
  g.tile_tris.assign(static_cast<std::size_t>(g.tiles_x) * g.tiles_z, {});
  const float border = static_cast<float>(border_cells) * s.cell_size;
  for (int t = 0; t < tri_count; ++t) {
    const int* tri = &g.tris[static_cast<std::size_t>(t) * 3];
    float lo_x = g.verts[tri[0] * 3], hi_x = lo_x, lo_z = g.verts[tri[0] * 3 + 2], hi_z = lo_z;
    for (int k = 1; k < 3; ++k) {
      lo_x = std::min(lo_x, g.verts[tri[k] * 3]);
      hi_x = std::max(hi_x, g.verts[tri[k] * 3]);
      lo_z = std::min(lo_z, g.verts[tri[k] * 3 + 2]);
      hi_z = std::max(hi_z, g.verts[tri[k] * 3 + 2]);
    }
    auto tile_of = [&](float v, float origin, int count) {
      return std::clamp(static_cast<int>(std::floor((v - origin) / g.tile_width)), 0, count - 1);
    };
    const int x0 = tile_of(lo_x - border, g.bmin[0], g.tiles_x);
    const int x1 = tile_of(hi_x + border, g.bmin[0], g.tiles_x);
    const int z0 = tile_of(lo_z - border, g.bmin[2], g.tiles_z);
    const int z1 = tile_of(hi_z + border, g.bmin[2], g.tiles_z);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) g.tile_tris[static_cast<std::size_t>(z) * g.tiles_x + x].push_back(t);
  }
  return {};
}

rcConfig base_config(const BuildSettings& s) {
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof cfg);
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.max_slope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
  cfg.walkableClimb = static_cast<int>(std::floor(s.max_climb / s.cell_height));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cell_size);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tile_cells;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.cell_size * 6.0f;
  cfg.detailSampleMaxError = s.cell_height * 1.0f;
  return cfg;
}

TileOutput build_tile(const Geometry& g, const BuildSettings& s, const rcConfig& base, int tx, int tz) {
  TileOutput out;
  const std::vector<int>& tile_tris = g.tile_tris[static_cast<std::size_t>(tz) * g.tiles_x + tx];
  if (tile_tris.empty()) return out;

  BuildContext ctx;
  const std::string where = "navmesh build: tile (" + std::to_string(tx) + ", " + std::to_string(tz) + "): ";
  auto fail = [&](const char* step) {
    out.error = where + step + " failed" + (ctx.errors.empty() ? "" : ": " + ctx.errors);
    return out;
  };

  rcConfig cfg = base;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = g.bmin[0] + static_cast<float>(tx) * g.tile_width - border;
  // Recast rounds every surface up to the next voxel boundary. Starting the voxels half
  // a cell below a multiple of the cell height puts round-numbered floors exactly half a
  // cell under a boundary, and the half cell is taken off again when the tile is packed.
  cfg.bmin[1] = std::floor(g.bmin[1] / cfg.ch) * cfg.ch - cfg.ch * 0.5f;
  cfg.bmin[2] = g.bmin[2] + static_cast<float>(tz) * g.tile_width - border;
  cfg.bmax[0] = g.bmin[0] + static_cast<float>(tx + 1) * g.tile_width + border;
  cfg.bmax[1] = g.bmax[1];
  cfg.bmax[2] = g.bmin[2] + static_cast<float>(tz + 1) * g.tile_width + border;

  std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("creating the height field");

  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(tile_tris.size() * 3);
  areas.reserve(tile_tris.size());
  for (int t : tile_tris) {
    tris.insert(tris.end(), &g.tris[static_cast<std::size_t>(t) * 3], &g.tris[static_cast<std::size_t>(t) * 3] + 3);
    areas.push_back(g.areas[t]);
  }
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), g.vertex_count(), tris.data(), areas.data(),
                            static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
    return fail("rasterising triangles");

  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compacting the height field");
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding by the agent radius");
  // Watershed regions give the tidiest polygons on open ground, which is most of a forest.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field");
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("building regions");

  std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("tracing contours");
  if (contours->nconts == 0) return out;  // nothing walkable in this tile

  std::unique_ptr<rcPolyMesh, FreePolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
    return fail("building polygons");
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return fail("building the height detail");
  if (poly->npolys == 0) return out;
  if (poly->nverts >= 0xffff) return fail("packing polygons (more than 65535 vertices in one tile)");

  for (int i = 0; i < poly->npolys; ++i)
    poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof params);
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = s.agent_height;
  params.walkableRadius = s.agent_radius;
  params.walkableClimb = s.max_climb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  // Level the surface with the ground: polygon corners sit up to a cell above it after
  // rounding (half a cell on average, taken off through the tile's origin), and the
  // height detail points one cell more besides.
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.bmin[1] -= cfg.ch * 0.5f;
  params.bmax[1] -= cfg.ch * 0.5f;
  for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= cfg.ch * 1.5f;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return fail("packing the tile for Detour");
  return out;
}

int thread_count(const BuildSettings& s, int tiles) {
  int n = s.threads;
  if (n <= 0) n = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  return std::clamp(n, 1, std::max(1, tiles));
}

}  // namespace

BuildResult NavMesh::build(const TriangleSoup& soup, const BuildSettings& settings) {
  return build(soup.vertices, soup.indices, settings);
}

BuildResult NavMesh::build(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices,
                           const BuildSettings& settings) {
  BuildResult result;
  if (result.error = check_settings(settings); !result.error.empty()) return result;
  const rcConfig cfg = base_config(settings);
  Geometry g;
  if (result.error = prepare(vertices, indices, settings, cfg.borderSize, g); !result.error.empty())
    return result;

  const int tile_total = g.tiles_x * g.tiles_z;
  std::vector<TileOutput> tiles(static_cast<std::size_t>(tile_total));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < tile_total; i = next++)
      tiles[static_cast<std::size_t>(i)] = build_tile(g, settings, cfg, i % g.tiles_x, i / g.tiles_x);
  };
  const int threads = thread_count(settings, tile_total);
  {
    std::vector<std::jthread> pool;
    try {
      for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    } catch (const std::system_error&) {
      // Out of threads: the ones started and this one share the tiles all the same.
    }
    work();
  }

  auto free_tiles = [&] {
    for (TileOutput& t : tiles) dtFree(t.data), t.data = nullptr;
  };
  for (const TileOutput& t : tiles) {
    if (!t.error.empty()) {
      result.error = t.error;
      free_tiles();
      return result;
    }
  }

  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  impl->mesh = dtAllocNavMesh();
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof params);
  rcVcopy(params.orig, g.bmin);
  params.tileWidth = g.tile_width;
  params.tileHeight = g.tile_width;
  params.maxTiles = tile_total;
  const int tile_bits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tile_total))));
  params.maxPolys = 1 << (22 - tile_bits);
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(&params))) {
    free_tiles();
    result.error = "navmesh build: Detour could not set up a mesh of " + std::to_string(tile_total) + " tiles";
    return result;
  }
  for (TileOutput& t : tiles) {
    if (!t.data) continue;
    const auto* header = reinterpret_cast<const dtMeshHeader*>(t.data);
    const int polys = header->polyCount;
    const int tx = header->x, tz = header->y;
    if (polys > params.maxPolys ||
        dtStatusFailed(impl->mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      free_tiles();
      result.error = "navmesh build: Detour refused tile (" + std::to_string(tx) + ", " +
                     std::to_string(tz) + ") with " + std::to_string(polys) + " polygons";
      return result;
    }
    t.data = nullptr;  // the mesh owns it now
    impl->tiles += 1;
    impl->polygons += polys;
  }
  if (impl->polygons == 0) {
    result.error = "navmesh build: no walkable area is left once the agent's radius (" +
                   fmt(settings.agent_radius) + " m) and height (" + fmt(settings.agent_height) +
                   " m) are taken into account";
    return result;
  }

  // One search node per polygon lets a search cover the whole mesh, so an unreachable
  // destination is found to be unreachable rather than given up on half way.
  const int nodes = std::clamp(impl->polygons + 1, 2048, 65535);
  impl->query = dtAllocNavMeshQuery();
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, nodes))) {
    result.error = "navmesh build: Detour could not set up its path search";
    return result;
  }
  impl->filter.setIncludeFlags(kWalkFlag);
  impl->filter.setExcludeFlags(0);
  result.mesh = std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
  return result;
}

}  // namespace nw::nav
