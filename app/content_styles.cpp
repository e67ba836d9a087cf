/*
 * Turns the parsed style and effect lists and four item look files into icon descriptions that
 * hold a pattern name and colours rather than pixels. LookColors indexes looks by type name, Icon
 * wraps a pattern and its colours in a sprite, and GenerateStyleContent joins the two for the
 * styles that need a picture. Checking comes first and carries on past a bad style, so one run
 * reports the problems of the whole list. The address table and the icon file are touched only
 * after that pass succeeds.
 */
#include "app/content_styles.h"

#include <map>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/content_files.h"
#include "catalog/catalog_tool.h"
#include "catalog/item_look.h"
#include "character/effect_look.h"
#include "character/style_assets.h"
#include "character/style_list_json.h"

namespace content_tool {
namespace {

using game::ItemType;
using game::StyleData;
using game::StyleType;

constexpr const char* kStylesFile = "styles/styles.json";
constexpr const char* kEffectsFile = "styles/effects.json";
constexpr const char* kIconsFile = "styles/icons.json";
// Both prefixes are cut off an address to get the bare entry name, then put back in front of it as
// the table key, so the two uses must stay the same string.
constexpr std::string_view kIconPrefix = "Styles/Icons/";
constexpr std::string_view kEffectPrefix = "Styles/Effects/";
// Glowing effects read best on a night tile.
constexpr glm::vec4 kEffectTile{0.29f, 0.18f, 0.44f, 1.0f};

// The item looks of a kind, by type name.
bool LookColors(const std::filesystem::path& assetsFolder, const char* stem, std::map<std::string, const game::ItemLook*>& out,
                std::vector<std::shared_ptr<game::ItemLookFile>>& keep, std::ostream& err) {
  const std::filesystem::path file = assetsFolder / "looks" / (std::string(stem) + ".json");
  std::string text;
  if (!game::content_tool::ReadFile(file, text, err)) return false;
  auto looks = std::make_shared<game::ItemLookFile>();
  std::string why;
  if (!game::LooksFromText(text, *looks, why, file.string())) {
    err << why << "\n";
    return false;
  }
  // The map below stores raw pointers into this file's looks, so the caller must hold `keep` for
  // as long as it uses the map. Growing `keep` moves the shared pointers, not the looks.
  keep.push_back(looks);
  // emplace leaves an existing key alone, so when two looks share a type the first one wins.
  for (const game::ItemLook& look : looks->looks) out.emplace(look.type, &look);
  return true;
}

// The order of `colors` is a contract with the pattern that draws them. Both callers put the tile
// colour third; outfits add skin, hair and shoe after it.
std::shared_ptr<platform::Sprite> Icon(const std::string& name, std::string pattern, std::vector<glm::vec4> colors) {
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->name = name;
  sprite->texture = std::make_shared<platform::Texture>();
  sprite->texture->pattern = std::move(pattern);
  sprite->texture->colors = std::move(colors);
  return sprite;
}

}  // namespace

bool GenerateStyleContent(const std::filesystem::path& assetsFolder, nlohmann::json& table, std::ostream& err) {
  std::string text;
  std::vector<StyleData> styles;
  game::EffectLookFile effects;
  std::string why;
  if (!game::content_tool::ReadFile(assetsFolder / kStylesFile, text, err)) return false;
  if (!game::StyleListFromText(text, styles, why, (assetsFolder / kStylesFile).string())) {
    err << why << "\n";
    return false;
  }
  if (!game::content_tool::ReadFile(assetsFolder / kEffectsFile, text, err)) return false;
  if (!game::EffectLooksFromText(text, effects, why, (assetsFolder / kEffectsFile).string())) {
    err << why << "\n";
    return false;
  }
  std::map<std::string, const game::ItemLook*> shirts, skirts, hair, shoes;
  std::vector<std::shared_ptr<game::ItemLookFile>> keep;
  if (!LookColors(assetsFolder, "shirt", shirts, keep, err) ||
      !LookColors(assetsFolder, "skirt", skirts, keep, err) || !LookColors(assetsFolder, "hair", hair, keep, err) ||
      !LookColors(assetsFolder, "shoe", shoes, keep, err))
    return false;

  bool ok = true;
  std::vector<game::StyleIcon> icons;
  for (const StyleData& style : styles) {
    // Titles get no icon and none of the checks below.
    if (style.type == StyleType::Title) continue;
    const std::string label = "style " + std::to_string(style.styleId) + " (" + style.name + ")";
    if (!std::string_view(style.icon).starts_with(kIconPrefix)) {
      err << label << ": its icon '" << style.icon << "' is not under " << kIconPrefix << "\n";
      ok = false;
      continue;
    }
    // The prefix test above makes this cut valid: 'Styles/Icons/Party' gives 'Party', while substr
    // on a string shorter than the prefix would throw.
    const std::string entry = style.icon.substr(kIconPrefix.size());
    if (style.type == StyleType::OutfitPack) {
      // The parameter is auto because the four pieces have different enum types. A miss is
      // reported and clears `ok` but does not stop, so all missing pieces of a pack are listed
      // together.
      auto find = [&](const std::map<std::string, const game::ItemLook*>& looks, auto type) -> const game::ItemLook* {
        auto it = looks.find(std::string(game::EnumName(type)));
        if (it != looks.end()) return it->second;
        err << label << ": no look for " << game::EnumName(type) << "\n";
        ok = false;
        return nullptr;
      };
      const game::ItemLook* shirt = find(shirts, style.shirtType);
      const game::ItemLook* skirt = find(skirts, style.skirtType);
      const game::ItemLook* hairLook = find(hair, style.hairType);
      const game::ItemLook* shoe = find(shoes, style.shoeType);
      glm::vec4 skin(1.0f);
      if (!platform::ParseHtmlColor(style.skinColorCode, skin)) {
        err << label << ": the skin colour '" << style.skinColorCode << "' does not read\n";
        ok = false;
      }
      // An unreadable skin colour does not skip the style here, since `ok` is already false and
      // the collected icons are then dropped.
      if (!shirt || !skirt || !hairLook || !shoe) continue;
      // Trousers and shorts are the Trouser family, however they are made.
      const bool trousers = std::string_view(skirt->type).starts_with("Trouser");
      // Keeps 22 percent of the shirt colour and fills up with white, so a channel of 0.5 becomes
      // 0.11 + 0.78 = 0.89. Alpha is mixed too, hence the reset to opaque.
      glm::vec4 tile = glm::mix(shirt->primary, glm::vec4(1.0f), 0.78f);
      tile.a = 1.0f;
      icons.push_back({entry, Icon("Icon_" + entry, trousers ? "icon:outfit_trousers" : "icon:outfit_skirt",
                                   {shirt->primary, skirt->primary, tile, skin, hairLook->primary, shoe->primary})});
    } else {
      const std::string_view address = style.effectTemplate;
      // An address outside the effect prefix counts as not found, so both mistakes share the
      // message below.
      const game::EffectLook* look =
          address.starts_with(kEffectPrefix) ? effects.Find(address.substr(kEffectPrefix.size())) : nullptr;
      if (!look) {
        err << label << ": its effect '" << style.effectTemplate << "' is no look of " << kEffectsFile << "\n";
        ok = false;
        continue;
      }
      icons.push_back({entry, Icon("Icon_" + entry, "icon:" + look->picture, {look->primary, look->secondary, kEffectTile})});
    }
  }
  // Last exit before anything is changed: a single bad style leaves the table as it came in.
  if (!ok) return false;

  // Old style entries go first, so styles and effects since removed from the lists leave no stale
  // address. Entries of other kinds stay.
  for (auto it = table.begin(); it != table.end();) {
    const auto kind = it->is_object() ? it->value("kind", std::string()) : std::string();
    // erase returns the iterator after the removed entry, so the loop must not advance again in
    // that case.
    it = kind == "StyleList" || kind == "StyleIcon" || kind == "EffectTemplate" ? table.erase(it) : std::next(it);
  }
  table[game::kStyleListAddress] = {{"file", kStylesFile}, {"kind", "StyleList"}};
  // Effects get an address whether or not a style uses them; they share one file and differ by
  // `entry`.
  for (const game::EffectLook& look : effects.effects)
    table[std::string(kEffectPrefix) + look.name] = {{"file", kEffectsFile}, {"kind", "EffectTemplate"}, {"entry", look.name}};
  for (const game::StyleIcon& icon : icons)
    table[std::string(kIconPrefix) + icon.name] = {{"file", kIconsFile}, {"kind", "StyleIcon"}, {"entry", icon.name}};
  return WriteText(assetsFolder / kIconsFile, game::StyleIconsToText(icons), err);
}

}  // namespace content_tool
