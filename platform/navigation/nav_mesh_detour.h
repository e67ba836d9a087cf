#pragma once
// Internal to the navigation files: the Detour objects behind a NavMesh and the helpers the
// mesh and the agents share. Nothing outside platform/nav* includes this.
#include <memory>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/glm.hpp>

#include "platform/navigation/navigation.h"

namespace platform {

struct NavMesh::Detour {
  // One floor's top face, ready for point-in-footprint tests.
  struct FloorTop {
    glm::vec2 center;
    glm::vec2 halfSize;
    float cosYaw;
    float sinYaw;
    float top;
  };

  // Longest corridor a path query or an agent keeps, in polygons.
  static constexpr int kMaxPathPolys = 1024;

  struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };

  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  dtQueryFilter filter;
  std::vector<FloorTop> floors;
  // How far the mesh's sampled height may lie from the floor it stands for.
  float heightTolerance = 0.1f;

  // The polygon nearest `position` within `extent`, and the point on it (with the floor's
  // own height); 0 when there is none.
  dtPolyRef Nearest(const glm::vec3& position, const glm::vec3& extent, glm::vec3* point) const;
  // The height of the floor under a point the mesh places at `onMesh.y`; that height when
  // no floor top is close enough.
  float SurfaceHeight(const glm::vec3& onMesh) const;
  glm::vec3 OnSurface(const glm::vec3& onMesh) const { return {onMesh.x, SurfaceHeight(onMesh), onMesh.z}; }

  // The polygons from `startRef` toward `endRef`, and where they end: at `endPos` when
  // complete, else at the reachable point nearest it.
  NavPathStatus Plan(dtPolyRef startRef, const glm::vec3& startPos, dtPolyRef endRef, const glm::vec3& endPos,
                     std::vector<dtPolyRef>& polys, glm::vec3& reached) const;
};

}  // namespace platform
