// Baking a NavMesh from boxes with Recast, then handing the result to Detour.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/navigation/nav_mesh_detour.h"
#include "platform/navigation/navigation.h"
#include "platform/system/log.h"

namespace platform {
namespace {

// Grids larger than this are refused rather than eating memory (2048 x 2048 cells).
constexpr long long kMaxCells = 2048LL * 2048LL;
// Node pool of the path search: enough for a walk across a shop with every aisle open.
constexpr int kSearchNodes = 4096;
constexpr unsigned short kWalkableFlag = 1;

// Keeps the library's last complaint so a failed bake can say what went wrong in one line.
class BakeContext : public rcContext {
 public:
  BakeContext() : rcContext(true) { enableTimer(false); }
  const std::string& lastMessage() const { return last_; }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_PROGRESS && msg && len > 0) last_.assign(msg, static_cast<size_t>(len));
  }

 private:
  std::string last_;
};

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A point of a box in its own frame (x, z from the centre), turned into the world.
glm::vec2 Turn(const NavBox& box, float x, float z) {
  const float yaw = glm::radians(box.yawDegrees);
  const float c = std::cos(yaw);
  const float s = std::sin(yaw);
  // The same turn as a rotation of `yaw` about +y.
  return {box.center.x + x * c + z * s, box.center.z - x * s + z * c};
}

std::array<glm::vec2, 4> Footprint(const NavBox& box) {
  const float hx = box.size.x * 0.5f;
  const float hz = box.size.z * 0.5f;
  // In order around the box; the top face's triangles below rely on this order.
  return {Turn(box, -hx, -hz), Turn(box, -hx, hz), Turn(box, hx, hz), Turn(box, hx, -hz)};
}

// Whether another floor's top lies under floor `index` (by their bounds), so that the
// underside of this one is a ceiling someone could stand below.
bool HasFloorBelow(const std::vector<NavBox>& floors, size_t index) {
  auto bounds = [](const NavBox& box, glm::vec2& lo, glm::vec2& hi) {
    lo = glm::vec2(INFINITY);
    hi = glm::vec2(-INFINITY);
    for (const glm::vec2& p : Footprint(box)) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  };
  const NavBox& upper = floors[index];
  const float underside = upper.center.y - upper.size.y * 0.5f;
  glm::vec2 lo;
  glm::vec2 hi;
  bounds(upper, lo, hi);
  for (size_t i = 0; i < floors.size(); ++i) {
    const NavBox& lower = floors[i];
    if (i == index || lower.center.y + lower.size.y * 0.5f >= underside) continue;
    glm::vec2 otherLo;
    glm::vec2 otherHi;
    bounds(lower, otherLo, otherHi);
    if (otherLo.x < hi.x && lo.x < otherHi.x && otherLo.y < hi.y && lo.y < otherHi.y) return true;
  }
  return false;
}

std::string CheckBoxes(const std::vector<NavBox>& boxes, const char* kind) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    const NavBox& b = boxes[i];
    if (!IsFinite(b.center) || !IsFinite(b.size) || !std::isfinite(b.yawDegrees))
      return std::string(kind) + " " + std::to_string(i) + " has a value that is not a finite number";
    if (!(b.size.x > 0) || !(b.size.z > 0) || !(b.size.y >= 0))
      return std::string(kind) + " " + std::to_string(i) + " has a size that is not positive";
  }
  return {};
}

std::string CheckSettings(const NavBakeSettings& s) {
  const float values[] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight};
  for (float v : values)
    if (!std::isfinite(v)) return "a setting is not a finite number";
  if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return "the cell size and cell height must be positive";
  if (!(s.agentHeight > 0)) return "the agent height must be positive";
  if (s.agentRadius < 0 || s.agentMaxClimb < 0) return "the agent radius and climb cannot be negative";
  if (s.agentMaxSlope < 0 || s.agentMaxSlope >= 90) return "the agent slope must be at least 0 and below 90 degrees";
  if (s.agentRadius / s.cellSize >= 250) return "the agent radius is too large for the cell size";
  return {};
}

}  // namespace

bool NavMesh::Bake(const NavMeshSource& source) {
  Clear();
  const NavBakeSettings& s = source.settings;
  auto fail = [](const std::string& why) {
    log::Error("NavMesh - bake failed: " + why);
    return false;
  };

  if (std::string why = CheckSettings(s); !why.empty()) return fail(why);
  if (source.floors.empty()) return fail("no floor boxes to walk on");
  if (std::string why = CheckBoxes(source.floors, "floor"); !why.empty()) return fail(why);
  if (std::string why = CheckBoxes(source.obstacles, "obstacle"); !why.empty()) return fail(why);

  // ---- the grid around every floor
  float bmin[3] = {INFINITY, INFINITY, INFINITY};
  float bmax[3] = {-INFINITY, -INFINITY, -INFINITY};
  for (const NavBox& f : source.floors) {
    for (const glm::vec2& p : Footprint(f)) {
      bmin[0] = std::min(bmin[0], p.x);
      bmax[0] = std::max(bmax[0], p.x);
      bmin[2] = std::min(bmin[2], p.y);
      bmax[2] = std::max(bmax[2], p.y);
    }
    bmin[1] = std::min(bmin[1], f.center.y - f.size.y * 0.5f);
    bmax[1] = std::max(bmax[1], f.center.y + f.size.y * 0.5f);
  }
  // A cell and a half under the lowest floor, so floor heights that are whole multiples of
  // the cell height fall mid-cell rather than on a boundary that rounding could tip.
  bmin[1] -= 1.5f * s.cellHeight;
  bmax[1] += s.agentHeight + s.cellHeight;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // In cells; the slack keeps 0.3 / 0.15 at 2 cells, where float division gives 2.0000002.
  constexpr float kSlack = 1e-3f;
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight - kSlack)));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight + kSlack));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - kSlack));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  // The floors are flat, so the height samples add nothing but must be taken (the
  // library does not cope with none).
  cfg.detailSampleDist = 6 * s.cellSize;
  cfg.detailSampleMaxError = s.cellHeight;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  const double cellsX = std::ceil((bmax[0] - bmin[0]) / s.cellSize);
  const double cellsZ = std::ceil((bmax[2] - bmin[2]) / s.cellSize);
  if (cellsX * cellsZ > static_cast<double>(kMaxCells))
    return fail("the floors span " + std::to_string(static_cast<long long>(cellsX)) + " x " +
                std::to_string(static_cast<long long>(cellsZ)) + " cells; use a larger cell size");
  if ((bmax[1] - bmin[1]) / s.cellHeight >= static_cast<float>(RC_SPAN_MAX_HEIGHT))
    return fail("the floors span too much height for the cell height");
  // Whole cells that reach past the far edges (rounding to the nearest would cut them).
  cfg.width = static_cast<int>(cellsX);
  cfg.height = static_cast<int>(cellsZ);
  cfg.bmax[0] = cfg.bmin[0] + static_cast<float>(cfg.width) * cfg.cs;
  cfg.bmax[2] = cfg.bmin[2] + static_cast<float>(cfg.height) * cfg.cs;

  BakeContext ctx;
  auto libraryFail = [&](const char* step) {
    std::string why = std::string("Recast could not ") + step;
    if (!ctx.lastMessage().empty()) why += " (" + ctx.lastMessage() + ")";
    return fail(why);
  };

  // ---- floors into the solid heightfield; their tops are walkable, their sides not
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return libraryFail("make the heightfield");
  static constexpr size_t kBottomTris[2] = {2, 3};
  static constexpr int kBoxTris[12][3] = {
      {4, 5, 6}, {4, 6, 7},  // top (+y), wound to face up
      {0, 3, 2}, {0, 2, 1},  // bottom (kBottomTris)
      {0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7},
  };
  std::vector<float> verts;
  std::vector<int> tris;
  verts.reserve(source.floors.size() * 8 * 3);
  tris.reserve(source.floors.size() * 12 * 3);
  for (size_t i = 0; i < source.floors.size(); ++i) {
    const NavBox& f = source.floors[i];
    const int base = static_cast<int>(verts.size() / 3);
    const std::array<glm::vec2, 4> foot = Footprint(f);
    const float bottom = f.center.y - f.size.y * 0.5f;
    const float top = f.center.y + f.size.y * 0.5f;
    for (float y : {bottom, top})
      for (const glm::vec2& p : foot) verts.insert(verts.end(), {p.x, y, p.y});
    // An underside is half the rasterising and only matters as the ceiling of a floor below.
    const bool ceiling = HasFloorBelow(source.floors, i);
    for (size_t t = 0; t < std::size(kBoxTris); ++t) {
      if (!ceiling && (t == kBottomTris[0] || t == kBottomTris[1])) continue;
      tris.insert(tris.end(), {base + kBoxTris[t][0], base + kBoxTris[t][1], base + kBoxTris[t][2]});
    }
  }
  const int vertCount = static_cast<int>(verts.size() / 3);
  const int triCount = static_cast<int>(tris.size() / 3);
  std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertCount, tris.data(), triCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), vertCount, tris.data(), areas.data(), triCount, *solid,
                            cfg.walkableClimb))
    return libraryFail("rasterise the floors");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> open(rcAllocCompactHeightfield());
  if (!open || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *open))
    return libraryFail("compact the heightfield");
  solid.reset();

  // ---- obstacles close the floor they stand on or hang too low over; then everything
  // closed grows by the agent's radius
  for (const NavBox& o : source.obstacles) {
    float poly[4 * 3];
    const std::array<glm::vec2, 4> foot = Footprint(o);
    for (int i = 0; i < 4; ++i) {
      poly[i * 3 + 0] = foot[static_cast<size_t>(i)].x;
      poly[i * 3 + 1] = o.center.y;
      poly[i * 3 + 2] = foot[static_cast<size_t>(i)].y;
    }
    const float bottom = o.center.y - o.size.y * 0.5f;
    const float top = o.center.y + o.size.y * 0.5f;
    rcMarkConvexPolyArea(&ctx, poly, 4, bottom - s.agentHeight, top, RC_NULL_AREA, *open);
  }
  if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *open))
    return libraryFail("keep the agent's radius off the walls");

  // ---- regions, outlines, polygons
  if (!rcBuildDistanceField(&ctx, *open)) return libraryFail("measure the open space");
  if (!rcBuildRegions(&ctx, *open, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return libraryFail("split the floor into regions");
  std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *open, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return libraryFail("trace the regions' outlines");
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
    return libraryFail("build the polygons");
  if (polys->npolys == 0)
    return fail("nothing is walkable: every floor is covered by obstacles or too narrow for the agent");
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *open, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return libraryFail("build the height detail");
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  // ---- to Detour
  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize))
    return fail("the polygons do not fit one navigation tile (" + std::to_string(polys->nverts) + " vertices)");

  auto detour = std::make_unique<Detour>();
  detour->mesh.reset(dtAllocNavMesh());
  if (!detour->mesh || dtStatusFailed(detour->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);  // a tile that failed to load was never taken over
    return fail("Detour could not load the baked tile");
  }
  detour->query.reset(dtAllocNavMeshQuery());
  if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh.get(), kSearchNodes)))
    return fail("Detour could not make a path query");
  detour->filter.setIncludeFlags(kWalkableFlag);
  detour->filter.setExcludeFlags(0);
  detour->heightTolerance = 2 * s.cellHeight;
  detour->floors.reserve(source.floors.size());
  for (const NavBox& f : source.floors) {
    const float yaw = glm::radians(f.yawDegrees);
    detour->floors.push_back({{f.center.x, f.center.z},
                              {f.size.x * 0.5f, f.size.z * 0.5f},
                              std::cos(yaw),
                              std::sin(yaw),
                              f.center.y + f.size.y * 0.5f});
  }
  detour_ = std::move(detour);
  settings_ = s;
  return true;
}

}  // namespace platform
