#pragma once
// The checks of a map layout that its form cannot tell (map_layout.h reads the form): one
// line per problem, naming the place it is about; no line means the map is sound.
//   - every shelf list holds at least the shelves the filling table fills;
//   - no two trigger areas (shelves' buy areas, salon spots) overlap, and no two circles a
//     character stands on are closer than a character's width; every circle lies in its area;
//   - the walkable mesh bakes, and every named place stands on it, on its own zone's floor,
//     reachable from its zone's first place: in the shop from initPos each shelf's circle,
//     the salons' circles, the door and the corners of the rivals' areas around initPos
//     (where they are put, a in [0, 3], b in [-5, 5], and where they wander, a in [-9, 3],
//     b in [-6, 6], times initPos's right and forward); on the stage from startCatwalkPos
//     the performing spot and the end; at the ceremony from the first place the other two;
//   - the door's panel fits its opening, the opening is a gap in a wall (walls at both of
//     its sides, none across it), and the zones' floors keep apart;
//   - each of the eight themes is listed once, and (given the address table) every picture's
//     address is a Sprite.
#include <filesystem>
#include <string>
#include <vector>

#include "show/map_layout.h"

namespace platform {
class Assets;
class NavMesh;
}

namespace game {

// Half a character's width each side: two circles closer than this could both be stood on.
inline constexpr float kStandClearance = 0.6f;
// How far a place may be from the walkable mesh and still count as on it (about a cell).
inline constexpr float kOnMeshTolerance = 0.2f;
// How far apart the places where the rivals and the player wait for their walk stand at
// least (across the floor), so bodies and the names over them keep apart.
inline constexpr float kWaitingApart = 1.1f;

// `baked`: the walkable mesh already baked from this layout (the game's own, as the map
// builder made it), so the checks need not bake it again.
std::vector<std::string> ValidateMapLayout(const MapLayout& layout, const platform::Assets* addresses = nullptr,
                                           const platform::NavMesh* baked = nullptr);

// Reads assets/map/shop.json of `assetsFolder` and checks it with the folder's address
// table; each line starts with the file's name.
std::vector<std::string> ValidateMapFile(const std::filesystem::path& assetsFolder);

}  // namespace game
