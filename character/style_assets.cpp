/*
 * Teaches the asset loader to decode the style list, style icons and effect templates, and
 * converts icon files to and from text. A decoder parses the whole source text and then, for icons
 * and effects, picks the one named by the source's entry. It reports failure by returning null
 * with the error filled in. Code that loads style assets goes through StyleAssets, which makes
 * sure the decoders are registered first.
 */
#include "character/style_assets.h"

#include <nlohmann/json.hpp>

#include "catalog/catalog_json.h"
#include "character/effect_look.h"
#include "character/style_list_json.h"
#include "platform/assets/prefab.h"

namespace game {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kIconClass = "StyleIcons";
constexpr std::string_view kIconList = "icons";

}  // namespace

bool StyleIconsFromText(std::string_view text, std::vector<StyleIcon>& out, std::string& error,
                        std::string_view source) {
  Json list;
  if (!ReadClassDocument(text, source, kIconClass, kIconList, list, error)) return false;
  // Icons gather in a local list, so a bad entry halfway through leaves out untouched.
  std::vector<StyleIcon> icons;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& node = list[i];
    const std::string label = std::string(kIconList) + "[" + std::to_string(i) + "] ";
    // A node that is not an object yields end() for both lookups and so fails the test below. The
    // size of two rules out further keys.
    auto name = node.is_object() ? node.find("name") : node.end();
    auto icon = node.is_object() ? node.find("icon") : node.end();
    if (name == node.end() || !name->is_string() || icon == node.end() || node.size() != 2) {
      error = label + "is not an object of a \"name\" and an \"icon\"";
      return false;
    }
    StyleIcon entry;
    entry.name = name->get<std::string>();
    std::string why;
    entry.icon = platform::SpriteFromJson(*icon, why);
    if (!entry.icon) {
      error = label + "(" + entry.name + ") icon: " + why;
      return false;
    }
    icons.push_back(std::move(entry));
  }
  out = std::move(icons);
  return true;
}

std::string StyleIconsToText(const std::vector<StyleIcon>& icons) {
  std::vector<std::string> lines;
  for (const StyleIcon& icon : icons) {
    // The ordered form keeps "name" ahead of "icon" in the written line; the plain Json type would
    // sort the keys.
    nlohmann::ordered_json node = {{"name", icon.name}};
    if (icon.icon) node["icon"] = platform::SpriteToJson(*icon.icon);
    lines.push_back(node.dump());
  }
  return WriteClassDocument(kIconClass, kIconList, lines);
}

void RegisterStyleDecoders(platform::Assets& assets) {
  // Each return spells out shared_ptr<platform::Object> because a lambda without a declared return
  // type needs the same type from all its returns.
  assets.RegisterDecoder("StyleList", [](const platform::AssetSource& source, std::string& error) {
    auto list = std::make_shared<StyleListAsset>();
    if (!StyleListFromText(source.bytes, list->styles, error, source.file.string())) return std::shared_ptr<platform::Object>();
    return std::shared_ptr<platform::Object>(list);
  });
  assets.RegisterDecoder("StyleIcon", [](const platform::AssetSource& source, std::string& error) {
    std::vector<StyleIcon> icons;
    if (!StyleIconsFromText(source.bytes, icons, error, source.file.string())) return std::shared_ptr<platform::Object>();
    // Names are not checked for repeats when the file is read, so the first match wins. The sprite
    // can be moved out because icons is local to this call.
    for (StyleIcon& icon : icons)
      if (icon.name == source.entry) return std::shared_ptr<platform::Object>(std::move(icon.icon));
    error = "no icon named '" + std::string(source.entry) + "' in " + source.file.filename().string();
    return std::shared_ptr<platform::Object>();
  });
  assets.RegisterDecoder("EffectTemplate", [](const platform::AssetSource& source, std::string& error) {
    EffectLookFile file;
    if (!EffectLooksFromText(source.bytes, file, error, source.file.string())) return std::shared_ptr<platform::Object>();
    // look points into file, so the template has to be built before this call returns.
    const EffectLook* look = file.Find(source.entry);
    if (!look) {
      error = "no effect named '" + std::string(source.entry) + "' in " + source.file.filename().string();
      return std::shared_ptr<platform::Object>();
    }
    return std::shared_ptr<platform::Object>(BuildEffect(*look));
  });
}

platform::Assets& StyleAssets() {
  platform::Assets& assets = platform::assets();
  // "StyleList" stands for all three decoders, which are registered together. A new style decoder
  // belongs in RegisterStyleDecoders too, and registering "StyleList" alone elsewhere would keep
  // the others from being added here.
  if (!assets.HasDecoder("StyleList")) RegisterStyleDecoders(assets);
  return assets;
}

}  // namespace game
