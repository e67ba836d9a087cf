/*
 * Flattens a map layout into two lists of boxes, floors and obstacles, from which the walkable
 * mesh is baked. Each zone goes in under an unturned frame at its own position; shelves, cabin,
 * salons and curtains then go through child frames of their zone, so that boxes written in local
 * coordinates come out placed on the map.
 */
#include "show/map_nav_source.h"

#include "show/map_frame.h"

namespace game {
namespace {

// A piece without the obstacle mark is skipped, and the mesh runs on as if it were not there.
void AddPieces(const LayoutFrame& frame, const std::vector<LayoutPiece>& pieces, platform::NavMeshSource& out) {
  for (const LayoutPiece& piece : pieces)
    if (piece.obstacle) out.obstacles.push_back(frame.Box(piece.center, piece.size, piece.yaw));
}

void AddZone(const LayoutZone& zone, platform::NavMeshSource& out) {
  const LayoutFrame frame{zone.position, 0};
  for (const LayoutFloor& floor : zone.floors) out.floors.push_back(frame.Box(floor.center, floor.size));
  for (const LayoutWall& wall : zone.walls) out.obstacles.push_back(frame.Box(wall.center, wall.size, wall.yaw));
  AddPieces(frame, zone.pieces, out);
}

void AddSalon(const LayoutFrame& shop, const LayoutSalon& salon, platform::NavMeshSource& out) {
  const LayoutFrame frame = shop.Child(salon.position, salon.yaw);
  AddPieces(frame, salon.pieces, out);
  // The deco is a single piece, wrapped in a list so that it passes the same obstacle test.
  AddPieces(frame, {salon.deco}, out);
}

}  // namespace

platform::NavMeshSource MapNavSource(const MapLayout& layout) {
  platform::NavMeshSource out;
  AddZone(layout.shop, out);
  AddZone(layout.stage, out);
  AddZone(layout.ceremony, out);

  const LayoutFrame shop{layout.shop.position, 0};
  const LayoutShelfModel& model = layout.shelf;
  // All shelves share one model, which is repeated here at each shelf's place and yaw.
  for (const LayoutShelf& shelf : layout.shop.shelves) {
    const LayoutFrame frame = shop.Child(shelf.position, shelf.yaw);
    AddPieces(frame, {model.body, model.trim}, out);
    AddPieces(frame, model.pieces, out);
  }
  const LayoutFrame cabin = shop.Child(layout.shop.cabin.position, layout.shop.cabin.yaw);
  AddPieces(cabin, layout.shop.cabin.pieces, out);
  AddSalon(shop, layout.shop.hairSalon, out);
  AddSalon(shop, layout.shop.skinSalon, out);

  const LayoutFrame ceremony{layout.ceremony.position, 0};
  for (const LayoutCurtain& curtain : layout.ceremony.curtains)
    AddPieces(ceremony.Child(curtain.hinge, 0), {curtain.panel}, out);
  return out;
}

}  // namespace game
