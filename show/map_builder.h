#pragma once
// Makes the map's scene from a layout (map_layout.h): the three zones with their floors,
// walls, shelves, door, cabin, salon spots, stage and podium, and the walkable mesh. Given
// the map manager and the camera rig, it fills their fields from the same layout. It places
// only what the layout names.
//
//   MapLayout layout;                         // ReadMapLayoutFile(assets / kMapLayoutFile ...)
//   MapBuild map;
//   BuildMap(engine, layout, map, {MapManager::ins.get(), CameraController::ins.get()});
//
// What is made, under one root object "Map":
//   Shop, Stage, Ceremony     the zones (MapManager's shopZone ...); the shop shown, the others hidden
//   floors                    box renderers; walkable on top
//   walls                     layer kWallLayer, a box renderer, a static box collider (what the
//                             camera's ray finds) and a Wall, which hides the renderer then
//   shelves                   tagged "Shelf" on layer kWallLayer: a Shelf, a static trigger box
//                             over the buy circle and the body (so the camera's ray finds the
//                             shelf too), the body (cubeDeco), "ItemHold", and
//                             "SteppingStone" with "BackupCircle" and "ActiveCircle" (discs;
//                             the ring draws with the shelf's own radialMat, a copy of the
//                             layout's ring material with "_Arc2" 360), "GoldIcon", "AdIcon"
//                             (flat discs, hidden) and "PriceText"; the stepping stone is hidden
//                             until the circles are tested
//   DoorFrame/Door            the door at MapManager::kDoorClosed in its frame, which stands in
//                             the wall's opening; raising the door is a move of its local height
//   HairSalon, SkinSalon      the spots: layer kWallLayer, a static trigger box over the circle,
//                             a stepping stone with its base and ring (a radial material of its
//                             own), the deco; for the salons' own component to take over
// Materials are copied from the layout once per build and shared by name, so a tint or a
// recolour of one reaches every renderer that shows it.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/physics.h"
#include "show/map_layout.h"

namespace game {

class MapManager;
class CameraController;
class Shelf;

// The layer of what hides itself from the camera (the camera's ray mask is 1 << 6).
inline constexpr int kWallLayer = 6;

// A salon's spot, for the salon's own component to take over.
struct SalonSpotObjects {
  platform::SceneObject* spot = nullptr;            // the seat or capsule: SitDown's desk
  platform::SceneObject* steppingStone = nullptr;
  platform::Renderer* backupCircle = nullptr;
  platform::Renderer* ring = nullptr;               // draws with radialMat
  platform::Renderer* cubeDeco = nullptr;
  platform::BoxCollider* trigger = nullptr;
  std::shared_ptr<platform::Material> radialMat;    // "_Arc2": the arc left, in degrees
};

struct MapBuild {
  platform::SceneObject* root = nullptr;
  platform::SceneObject *shopZone = nullptr, *stageZone = nullptr, *ceremonyZone = nullptr;
  platform::SceneObject *doorFrame = nullptr, *door = nullptr;
  platform::SceneObject* initPos = nullptr;
  // By shelf group, in the filling table's order (content::kShelfGroups), in layout order.
  std::array<std::vector<Shelf*>, 14> shelves{};
  std::vector<platform::SceneObject*> walls;
  platform::SceneObject* cabin = nullptr;
  SalonSpotObjects hairSalon, skinSalon;
  std::array<platform::SceneObject*, 3> podiumPlaces{};  // first, second, third
  std::array<platform::SceneObject*, 2> curtains{};      // left, right: the hinges
  glm::vec3 performPos{0.0f}, startCatwalkPos{0.0f}, endCatwalkPos{0.0f};  // in the world
  std::vector<glm::vec3> waitingPos;                                       // in the world
  std::map<std::string, std::shared_ptr<platform::Material>, std::less<>> materials;
  platform::NavMeshSource navSource;
  bool navBaked = false;

  size_t shelfCount() const;
};

// What the build fills in, when given.
struct MapTargets {
  MapManager* map = nullptr;
  CameraController* camera = nullptr;
};

// Makes the map in `engine` and bakes its walkable mesh (NavMesh::Of(engine)). Returns
// whether the mesh baked; the scene is made either way (a failed bake is logged).
bool BuildMap(platform::Engine& engine, const MapLayout& layout, MapBuild& out, MapTargets targets = {});

}  // namespace game
