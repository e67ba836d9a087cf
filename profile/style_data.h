#pragma once
// A style the player can own: a title, an outfit pack or an effect. The record is authored
// in the style list and copied by value into the profile (curOutfit, curEffect).
#include <cstdint>
#include <string>

#include "catalog/item_types.h"

namespace game {

#define FS_STYLE_TYPE_MEMBERS(X) X(Title) X(OutfitPack) X(Effect)
enum class StyleType : int32_t { FS_STYLE_TYPE_MEMBERS(FS_ENUM_MEMBER) };
FS_ENUM_NAMES(StyleType, FS_STYLE_TYPE_MEMBERS)

// Fields in this order are the keys, in this order, of the saved form.
//
// `icon` and `effectTemplate` are asset addresses, not loaded objects, so the record stays
// a plain value that can be saved and compared. The profile keeps them as written, but code
// that uses a saved style after a restart looks the style up in the style list by
// `styleId` and takes the assets from that record: a renamed asset then cannot leave a
// saved style pointing nowhere. An unset style is the all-zero record (type Title,
// styleId 0, empty texts).
struct StyleData {
  StyleType type = StyleType::Title;
  int32_t styleId = 0;
  Currency currency = Currency::FREE;
  std::string icon;            // asset address of the icon image
  std::string name;            // shown under the icon
  int32_t starRequired = 0;
  std::string titTxt;          // a title's text
  std::string effectTemplate;  // asset address of the effect's object template
  std::string skinColorCode;   // "#RRGGBB"
  EmotionType emoType = EmotionType::None;
  ShirtType shirtType = ShirtType::None;
  SkirtType skirtType = SkirtType::None;
  HairType hairType = HairType::None;
  ShoeType shoeType = ShoeType::None;

  bool operator==(const StyleData&) const = default;
};

}  // namespace game
