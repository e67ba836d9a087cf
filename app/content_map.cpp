/*
 * Turns the authored map into its layout file, with one picture for each theme on it and one for
 * the random theme. The map is validated and read back in memory first, and a failure there stops
 * the run before anything is written. Then the pictures, the layout and the address table are
 * written in that order, and the result is checked once more from disk. Rows of the table that
 * belong to other content are kept.
 */
#include "app/content_map.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/content_files.h"
#include "app/content_tables.h"
#include "platform/assets/prefab.h"
#include "platform/system/json_reader.h"
#include "platform/system/text.h"
#include "show/map_validate.h"

namespace content_tool {
namespace {

// What each theme's picture shows, drawn by the window from its description.
constexpr const char* kThemeMotifs[game::kThemeCount] = {"skyline", "school_bag", "planet", "columns",
                                                        "sun",     "ball",       "gift",   "palm"};

// The name also decides the file: "Theme_Random" goes to ui/theme_random.json, so two pictures
// must not share a name.
platform::Sprite ThemePicture(const std::string& name, const std::string& motif, std::vector<const char*> colors) {
  platform::Sprite sprite;
  sprite.name = name;
  sprite.texture = std::make_shared<platform::Texture>();
  sprite.texture->pattern = "icon:" + motif;
  for (const char* c : colors) {
    glm::vec4 v(1.0f);
    platform::ParseHtmlColor(c, v);
    sprite.texture->colors.push_back(v);
  }
  return sprite;
}

}  // namespace

int GenerateMap(const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err) {
  const game::MapLayout map = AuthoredMap();
  const std::vector<std::string> problems = game::ValidateMapLayout(map);
  const std::string text = game::WriteMapLayout(map);
  game::MapLayout readBack;
  std::string why;
  // Proves that the reader accepts what the writer made. The text tested here is the very text
  // written below.
  if (!game::ReadMapLayout(text, game::kMapLayoutFile, readBack, why)) err << "the written map does not read back: " << why << "\n";
  for (const std::string& p : problems) err << p << "\n";
  if (!problems.empty() || !why.empty()) {
    err << "nothing written\n";
    return 1;
  }

  nlohmann::json table = nlohmann::json::object();
  switch (platform::ReadJsonFile(assetsFolder / "addresses.json", table, why)) {
    case platform::JsonFileRead::Read:
      if (!table.is_object()) {
        err << "addresses.json is not an object; nothing written\n";
        return 1;
      }
      break;
    case platform::JsonFileRead::Missing: table = nlohmann::json::object(); break;
    // Unlike Generate, this stops at an unusable table: starting from an empty one would drop the
    // rows of all the items, which this command cannot make.
    case platform::JsonFileRead::Refused: err << why << "; nothing written\n"; return 1;
  }

  std::vector<std::pair<std::string, platform::Sprite>> pictures;
  for (size_t t = 0; t < map.themes.size(); ++t) {
    const game::LayoutTheme& theme = map.themes[t];
    const std::string name(game::EnumName(theme.theme));
    // Palette and motif go by the theme's enum value, not by its place in the map, so the map may
    // list its themes in any order.
    const auto& palette = kThemePalettes[static_cast<size_t>(theme.theme)];
    pictures.emplace_back(theme.sprite, ThemePicture("Theme_" + name, kThemeMotifs[static_cast<size_t>(theme.theme)],
                                                     {palette[0], palette[1], "#FFFFFF"}));
  }
  pictures.emplace_back(map.randomThemeImg, ThemePicture("Theme_Random", "question", {"#FF4F8B", "#FFD23F", "#FFFFFF"}));
  for (const auto& [address, sprite] : pictures) {
    const std::string file = "ui/" + platform::AsciiLower(sprite.name) + ".json";
    table[address] = {{"file", file}, {"kind", "Sprite"}};
    if (!WriteText(assetsFolder / file, platform::SpriteToJson(sprite).dump(2) + "\n", err)) return 1;
  }
  if (!WriteText(assetsFolder / game::kMapLayoutFile, text, err) ||
      !WriteText(assetsFolder / "addresses.json", AddressTableText(table), err))
    return 1;

  // Now with its pictures in the table, the map must pass every check.
  const std::vector<std::string> written = game::ValidateMapFile(assetsFolder);
  // The files are already on disk at this point, so a problem found here fails the command without
  // undoing the writes.
  for (const std::string& p : written) err << p << "\n";
  if (!written.empty()) return 1;
  out << "map written to " << (assetsFolder / game::kMapLayoutFile).string() << " (" << map.shop.shelves.size()
      << " shelves, " << pictures.size() << " theme pictures)\n";
  return 0;
}

}  // namespace content_tool
