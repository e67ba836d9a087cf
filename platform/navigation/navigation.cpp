/*
 * Answers where one can stand and how to walk between two points, by wrapping Detour's queries and
 * correcting the heights they give. Each query first asks detour(), which is null without a baked
 * mesh, then snaps its points with Nearest. The path queries have Plan find the corridor of
 * polygons between the snapped ends, and FindPath pulls that corridor into corners. Heights come
 * from SurfaceHeight, which prefers the floor boxes to the mesh's grid.
 */
#include "platform/navigation/navigation.h"

#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.h"
#include "platform/navigation/nav_mesh_detour.h"

namespace platform {
namespace {

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Starts at the second corner, so no corners or a single one give 0. Corners (0,0,0), (3,0,0),
// (3,0,4) give 3 + 4 = 7.
float NavPath::Length() const {
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

// ---------------------------------------------------------------- the Detour side

void NavMesh::Detour::MeshDeleter::operator()(dtNavMesh* doomed) const { dtFreeNavMesh(doomed); }
void NavMesh::Detour::QueryDeleter::operator()(dtNavMeshQuery* doomed) const { dtFreeNavMeshQuery(doomed); }

dtPolyRef NavMesh::Detour::Nearest(const glm::vec3& position, const glm::vec3& extent, glm::vec3* point) const {
  // A NaN or infinite input gets the same answer as a place with no mesh, before Detour sees it.
  if (!IsFinite(position) || !IsFinite(extent)) return 0;
  const glm::vec3 halfExtents = glm::abs(extent);
  dtPolyRef ref = 0;
  float nearest[3] = {position.x, position.y, position.z};
  const dtStatus status = query->findNearestPoly(glm::value_ptr(position), glm::value_ptr(halfExtents), &filter,
                                                 &ref, nearest);
  // Detour reports success with a ref of 0 when the box holds no polygon, so both are checked.
  // `point` stays unwritten then; callers must test the ref first.
  if (dtStatusFailed(status) || ref == 0) return 0;
  if (point) *point = OnSurface({nearest[0], nearest[1], nearest[2]});
  return ref;
}

float NavMesh::Detour::SurfaceHeight(const glm::vec3& onMesh) const {
  // The mesh samples heights on its grid; the floor boxes know them exactly.
  constexpr float kEdge = 1e-3f;
  float best = onMesh.y;
  // Only a top within the tolerance may win, and the nearest one does: at y 0.04 with tops at 0
  // and 0.1, the gaps are 0.04 and 0.06, so 0 is returned.
  float bestGap = heightTolerance;
  for (const FloorTop& floor : floors) {
    const float dx = onMesh.x - floor.center.x;
    const float dz = onMesh.z - floor.center.y;
    // Undoes the floor's yaw, so the test below works on an unturned box. At 90 degrees (cos 0,
    // sin 1) an offset of (0, -2) becomes local (2, 0).
    const float localX = dx * floor.cosYaw - dz * floor.sinYaw;
    const float localZ = dx * floor.sinYaw + dz * floor.cosYaw;
    if (std::abs(localX) > floor.halfSize.x + kEdge || std::abs(localZ) > floor.halfSize.y + kEdge) continue;
    const float gap = std::abs(floor.top - onMesh.y);
    if (gap <= bestGap) {
      bestGap = gap;
      best = floor.top;
    }
  }
  return best;
}

NavPathStatus NavMesh::Detour::Plan(dtPolyRef startRef, const glm::vec3& startPos, dtPolyRef endRef,
                                    const glm::vec3& endPos, std::vector<dtPolyRef>& polys,
                                    glm::vec3& reached) const {
  polys.resize(kMaxPathPolys);
  int count = 0;
  const dtStatus status = query->findPath(startRef, endRef, glm::value_ptr(startPos), glm::value_ptr(endPos),
                                          &filter, polys.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count <= 0) {
    polys.clear();
    return NavPathStatus::None;
  }
  polys.resize(static_cast<size_t>(count));
  // Both must hold: a corridor that Detour cut short ends on another polygon or carries the
  // partial flag, and then `endPos` is not where it leads.
  if (polys.back() == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT)) {
    reached = endPos;
    return NavPathStatus::Complete;
  }
  float closest[3];
  if (dtStatusFailed(query->closestPointOnPoly(polys.back(), glm::value_ptr(endPos), closest, nullptr))) {
    polys.clear();
    return NavPathStatus::None;
  }
  reached = OnSurface({closest[0], closest[1], closest[2]});
  return NavPathStatus::Partial;
}

// ---------------------------------------------------------------- the mesh

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Of(Engine& engine) {
  return engine.GetOrProvide<NavMesh>([] { return std::make_shared<NavMesh>(); });
}

// The count rises even when there was no mesh, and settings_ keeps its last values.
void NavMesh::Clear() {
  detour_.reset();
  ++generation_;
}

bool NavMesh::isBaked() const { return detour_ && detour_->mesh; }

int NavMesh::polygonCount() const {
  if (!isBaked()) return 0;
  const dtNavMesh& mesh = *detour_->mesh;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    // getMaxTiles counts slots, not tiles; an unused slot has no header and is skipped.
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& position, const glm::vec3& searchExtent) const {
  const Detour* d = detour();
  glm::vec3 point;
  if (!d || !d->Nearest(position, searchExtent, &point)) return std::nullopt;
  return point;
}

bool NavMesh::PathExists(const glm::vec3& from, const glm::vec3& to, const glm::vec3& searchExtent) const {
  const Detour* d = detour();
  if (!d) return false;
  glm::vec3 start;
  glm::vec3 end;
  const dtPolyRef startRef = d->Nearest(from, searchExtent, &start);
  const dtPolyRef endRef = d->Nearest(to, searchExtent, &end);
  if (!startRef || !endRef) return false;
  std::vector<dtPolyRef> polys;
  glm::vec3 reached;
  return d->Plan(startRef, start, endRef, end, polys, reached) == NavPathStatus::Complete;
}

NavPath NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, const glm::vec3& searchExtent) const {
  NavPath path;
  const Detour* d = detour();
  if (!d) return path;
  glm::vec3 start;
  glm::vec3 end;
  const dtPolyRef startRef = d->Nearest(from, searchExtent, &start);
  const dtPolyRef endRef = d->Nearest(to, searchExtent, &end);
  if (!startRef || !endRef) return path;
  std::vector<dtPolyRef> polys;
  glm::vec3 reached;
  const NavPathStatus status = d->Plan(startRef, start, endRef, end, polys, reached);
  if (status == NavPathStatus::None) return path;

  // Each shared edge can add at most one turn: 3 polygons have 2 such edges, so start, 2 turns and
  // end fill 4 of the 5 places.
  const int maxCorners = static_cast<int>(polys.size()) + 2;
  std::vector<float> corners(static_cast<size_t>(maxCorners) * 3);
  int count = 0;
  const dtStatus straight =
      d->query->findStraightPath(glm::value_ptr(start), glm::value_ptr(reached), polys.data(),
                                 static_cast<int>(polys.size()), corners.data(), nullptr, nullptr, &count, maxCorners);
  if (dtStatusFailed(straight) || count <= 0) return path;
  // Set only once the corners exist, so every earlier return leaves the status None.
  path.status = status;
  path.corners.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float* c = &corners[static_cast<size_t>(i) * 3];
    path.corners.push_back(d->OnSurface({c[0], c[1], c[2]}));
  }
  // The ends are the snapped points themselves, not the mesh's sampled heights.
  path.corners.front() = start;
  // On a partial path this is the reachable point, not `end`. With a single corner both
  // assignments hit the same element and this one stays.
  path.corners.back() = reached;
  return path;
}

}  // namespace platform
