#pragma once
// The asset kinds of the styles, decoded for the asset loader:
//   "StyleList"       the style list (style_list_json.h), as a StyleListAsset
//   "StyleIcon"       a style's icon: the sprite named by the entry in a style icon file
//   "EffectTemplate"  an effect's template, built from the look named by the entry
//                     (effect_look.h)
// A style icon file (assets/styles/icons.json, written by the content tool):
//   {"class": "StyleIcons", "icons": [{"name": "Style2", "icon": SPRITE}, ...]}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/engine/sprite.h"
#include "profile/style_data.h"

namespace game {

inline constexpr const char* kStyleListAddress = "Styles/StyleList";

class StyleListAsset : public platform::Object {
 public:
  std::vector<StyleData> styles;
};

struct StyleIcon {
  std::string name;
  std::shared_ptr<platform::Sprite> icon;
};

bool StyleIconsFromText(std::string_view text, std::vector<StyleIcon>& out, std::string& error,
                        std::string_view source = "the style icons");
std::string StyleIconsToText(const std::vector<StyleIcon>& icons);

void RegisterStyleDecoders(platform::Assets& assets);

// The current engine's loader, with the decoders above registered.
platform::Assets& StyleAssets();

}  // namespace game
