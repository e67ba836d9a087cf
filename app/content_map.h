#pragma once
// The map command of fashionshow-content: the authored shop, stage and ceremony.
#include <filesystem>
#include <iosfwd>

#include "show/map_layout.h"

namespace content_tool {

// The map as the game ships it (content_map_layout.cpp).
game::MapLayout AuthoredMap();

// Writes AuthoredMap() to `assetsFolder`/map/shop.json, a described picture per theme and
// one for the theme not yet drawn under ui/, and their addresses into the address table.
// Refuses, writing nothing, when the map fails the map checks.
int GenerateMap(const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err);

}  // namespace content_tool
