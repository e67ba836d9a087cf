#pragma once
// The walkable mesh: baked from plain boxes, then asked where one can stand and how to get
// from one place to another. Characters walk on it with a NavMeshAgent (nav_mesh_agent.h).
//
//   platform::NavMeshSource source;
//   source.floors.push_back({{0, -0.05f, 0}, {40, 0.1f, 40}});           // the shop's floor
//   source.obstacles.push_back({{3, 1, 5}, {2, 2, 0.6f}, 90});           // a shelf, turned
//   platform::NavMesh& mesh = platform::NavMesh::Of(engine);            // made on first use
//   if (!mesh.Bake(source)) { ... }                                     // logged already
//   platform::NavPath path = mesh.FindPath(door, stage);
//
// World units, y up. A floor box is walkable on its top face where there is room for the
// agent the mesh is baked for (`NavBakeSettings`): its centre keeps `agentRadius` away from
// every obstacle and from the floor's open edges (to within a cell of the grid), needs
// `agentHeight` of head room and can step up or down `agentMaxClimb` between floors. An obstacle box blocks whatever floor it
// stands on or hangs less than `agentHeight` above, however low the obstacle is.
//
// One NavMesh belongs to each engine (an engine service, like the tweens). Baking replaces
// the whole mesh; the agents find their place on the new one at their next tick. Positions
// on the mesh take their height from the floor boxes, so a point on a floor's top face is
// on the mesh exactly as it is. Every query is synchronous and deterministic.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Engine;

// A box: centre and full size in world units, turned `yawDegrees` about the vertical axis
// (counter-clockwise seen from above, like a rotation about +y).
struct NavBox {
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float yawDegrees = 0;
};

// The agent the mesh is baked for, and the grid it is sampled on. The defaults suit
// human-sized characters in a shop of about 40 x 40 units: aisles narrower than two radii
// (0.6) are closed, a step of 0.3 is climbed, and the 0.15 grid (half the radius, so the
// radius is a whole number of cells) keeps the mesh's edges within a cell of where the
// boxes put them while a full shop bakes in about 40 ms. The radius is rounded up to whole
// cells, so keep it a multiple of the cell size.
struct NavBakeSettings {
  float agentRadius = 0.3f;     // how far the centre keeps from walls and edges
  float agentHeight = 1.8f;     // head room needed
  float agentMaxClimb = 0.3f;   // highest step between floors
  float agentMaxSlope = 45.0f;  // degrees; the box tops are flat, so only tilted data fails it
  float cellSize = 0.15f;       // horizontal grid step; finer is more exact and slower
  float cellHeight = 0.05f;     // vertical grid step
};

// What a mesh is baked from; the map layout fills it from the scene.
struct NavMeshSource {
  std::vector<NavBox> floors;
  std::vector<NavBox> obstacles;
  NavBakeSettings settings;
};

// How far a query looks for the mesh around a point, as half sizes of a box (x, y, z).
inline constexpr glm::vec3 kNavSearchExtent{3.0f, 2.0f, 3.0f};

enum class NavPathStatus {
  None,      // no path: an end is off the mesh, or nothing is baked
  Partial,   // the end cannot be reached; the path leads to the reachable point nearest it
  Complete,  // the path reaches the end
};

// A path as the corners a walker turns at: the start first, the end last.
struct NavPath {
  NavPathStatus status = NavPathStatus::None;
  std::vector<glm::vec3> corners;

  bool complete() const { return status == NavPathStatus::Complete; }
  // The length along the corners; 0 without a path.
  float Length() const;
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The mesh of this engine, made (empty) on first use.
  static NavMesh& Of(Engine& engine);

  // Bakes the mesh from `source`, replacing the one there was. Bad input (no floor, a
  // box with a size that is not positive or a value that is not finite, settings out of
  // range, a floor too large for the cell size) and a bake that leaves nothing walkable
  // are logged in one line each and give false, with no mesh left.
  bool Bake(const NavMeshSource& source);
  void Clear();
  bool isBaked() const;
  // Changes at every bake and clear; agents use it to notice a new mesh.
  unsigned generation() const { return generation_; }
  // The settings of the last successful bake.
  const NavBakeSettings& settings() const { return settings_; }
  int polygonCount() const;

  // The point of the mesh nearest `position` within the box of half sizes `searchExtent`
  // around it; nothing when there is none (or no mesh).
  std::optional<glm::vec3> NearestPoint(const glm::vec3& position,
                                        const glm::vec3& searchExtent = kNavSearchExtent) const;
  // Whether one can walk the whole way between the points nearest `from` and `to`.
  bool PathExists(const glm::vec3& from, const glm::vec3& to,
                  const glm::vec3& searchExtent = kNavSearchExtent) const;
  // The path between the points nearest `from` and `to`; see NavPathStatus.
  NavPath FindPath(const glm::vec3& from, const glm::vec3& to,
                   const glm::vec3& searchExtent = kNavSearchExtent) const;

  // The library's side of the mesh, for the agents (nav_mesh_detour.h).
  struct Detour;
  Detour* detour() const { return isBaked() ? detour_.get() : nullptr; }

 private:
  std::unique_ptr<Detour> detour_;
  NavBakeSettings settings_;
  unsigned generation_ = 0;
};

}  // namespace platform
