#pragma once
// The authoring command of fashionshow-content (import and validate live in the catalog).
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace content_tool {

// Writes the authored first version of the catalogs, looks, icons, decors and materials into
// `assetsFolder` (overwriting them) and merges their addresses into its address table.
// Refuses, writing nothing, when the content it made fails the content checks.
int Generate(const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err);

struct WardrobeOptions {
  std::filesystem::path out;
  glm::ivec2 cell{240, 360};  // pixels
  int columns = 20;
  uint32_t shuffle = 0;  // 0: catalog order; else the seed of a shuffle, so neighbours tell nothing
  float turn = -15.0f;   // degrees the character is turned from facing the viewer
  std::vector<std::string> kinds;  // only these kinds ("Hat", "FullDress" ...); empty: all
  bool headOnly = false;           // frame the head and shoulders rather than the whole figure
  bool cellFiles = false;          // each cell also as a PNG of its own, cells/NNN.png (numbered, nothing else)
  std::vector<std::string> wearing;  // items ("Hair7" ...) worn in every cell under the cell's own
};

// Draws every catalog item worn by the character into `out`/wardrobe.png, one numbered cell
// each, and writes `out`/key.csv (cell, kind, type, itemId). Needs the window build and a
// display or the offscreen video driver.
int Wardrobe(const std::filesystem::path& assetsFolder, const WardrobeOptions& options, std::ostream& out,
             std::ostream& err);

}  // namespace content_tool
