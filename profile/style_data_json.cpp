/*
 * Converts one StyleData to and from a JSON object for the saved profile. Writing and reading use
 * the same fourteen key names, which must stay in step. Neither direction looks the style up or
 * loads its assets; they only move values.
 */
#include "profile/style_data_json.h"

#include "core/json_fields.h"

namespace game {

nlohmann::ordered_json StyleDataToJson(const StyleData& style) {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  // Enumerations are saved as numbers, so reordering or inserting members changes what existing
  // saves mean: StyleType::Effect is 2 today and must stay 2.
  node["type"] = static_cast<int32_t>(style.type);
  node["styleId"] = style.styleId;
  node["currency"] = static_cast<int32_t>(style.currency);
  node["icon"] = style.icon;
  node["name"] = style.name;
  node["starRequired"] = style.starRequired;
  node["titTxt"] = style.titTxt;
  node["effectTemplate"] = style.effectTemplate;
  node["skinColorCode"] = style.skinColorCode;
  node["emoType"] = static_cast<int32_t>(style.emoType);
  node["shirtType"] = static_cast<int32_t>(style.shirtType);
  node["skirtType"] = static_cast<int32_t>(style.skirtType);
  node["hairType"] = static_cast<int32_t>(style.hairType);
  node["shoeType"] = static_cast<int32_t>(style.shoeType);
  return node;
}

bool StyleDataFromJson(const nlohmann::json& node, StyleData& style, std::string& error) {
  using namespace json_fields;
  if (!node.is_object()) {
    error = "a style is not an object";
    return false;
  }
  // Reads straight into `style` and stops at the first failure, so after a false return the
  // earlier fields are already overwritten. The caller has to drop the record then, as
  // ParsePlayerData does by returning nothing.
  return ReadEnum(node, "type", style.type, error) && ReadInt32(node, "styleId", style.styleId, error) &&
         ReadEnum(node, "currency", style.currency, error) && ReadString(node, "icon", style.icon, error) &&
         ReadString(node, "name", style.name, error) &&
         ReadInt32(node, "starRequired", style.starRequired, error) &&
         ReadString(node, "titTxt", style.titTxt, error) &&
         ReadString(node, "effectTemplate", style.effectTemplate, error) &&
         ReadString(node, "skinColorCode", style.skinColorCode, error) &&
         ReadEnum(node, "emoType", style.emoType, error) &&
         ReadEnum(node, "shirtType", style.shirtType, error) &&
         ReadEnum(node, "skirtType", style.skirtType, error) &&
         ReadEnum(node, "hairType", style.hairType, error) &&
         ReadEnum(node, "shoeType", style.shoeType, error);
}

}  // namespace game
