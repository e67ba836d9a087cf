/*
 * Turns the style list between JSON text and StyleData records. Reading has ReadClassDocument take
 * the list out of its class document, then passes each element through ReadStyle, and the first
 * bad record ends the read. Writing goes the other way: WriteStyle builds one object per style,
 * and the resulting lines go to WriteClassDocument under the same class and list names.
 */
#include "character/style_list_json.h"

#include <nlohmann/json.hpp>

#include "catalog/catalog_json.h"
#include "core/json_fields.h"

namespace game {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view kClass = "CustomStyleManager";
constexpr std::string_view kList = "styleList";

// Reads an enumeration by member name, where json_fields::ReadEnum takes numbers. A null fails
// here as "not a text", though ReadString accepts null as empty.
template <class E>
bool ReadName(const Json& node, const char* key, E& out, std::string& error) {
  auto it = node.find(key);
  if (it == node.end()) return true;
  if (!it->is_string()) return json_fields::Fail(error, key, "a text");
  const std::optional<E> value = EnumFromName<E>(it->get<std::string>());
  if (!value) {
    error = std::string("\"") + key + "\" names no member: \"" + it->get<std::string>() + "\"";
    return false;
  }
  out = *value;
  return true;
}

bool ReadStyle(const Json& node, StyleData& style, std::string& error) {
  using namespace json_fields;
  if (!node.is_object()) {
    error = "is not a JSON object";
    return false;
  }
  // Every key WriteStyle can write must stand here and be read below; otherwise a list written by
  // this code would be refused when read back.
  static constexpr std::string_view kKeys[] = {"type",   "styleId",        "currency",      "icon",    "name",
                                               "starRequired", "titTxt", "effectTemplate", "skinColorCode",
                                               "emoType", "shirtType",     "skirtType",     "hairType", "shoeType"};
  // Runs before any field is read, so a misspelled key such as "shirtTyp" is an error and not a
  // shirt silently left at its default.
  for (const auto& [key, value] : node.items()) {
    bool known = false;
    for (std::string_view k : kKeys) known = known || k == key;
    if (!known) {
      error = "has the unknown key \"" + key + "\"";
      return false;
    }
  }
  // The chain stops at the first failure, so `error` describes one field and `style` may be left
  // half filled; the caller drops it then.
  return ReadName(node, "type", style.type, error) && ReadInt32(node, "styleId", style.styleId, error) &&
         ReadName(node, "currency", style.currency, error) && ReadString(node, "icon", style.icon, error) &&
         ReadString(node, "name", style.name, error) &&
         ReadInt32(node, "starRequired", style.starRequired, error) &&
         ReadString(node, "titTxt", style.titTxt, error) &&
         ReadString(node, "effectTemplate", style.effectTemplate, error) &&
         ReadString(node, "skinColorCode", style.skinColorCode, error) &&
         ReadName(node, "emoType", style.emoType, error) && ReadName(node, "shirtType", style.shirtType, error) &&
         ReadName(node, "skirtType", style.skirtType, error) && ReadName(node, "hairType", style.hairType, error) &&
         ReadName(node, "shoeType", style.shoeType, error);
}

// Only what the style's type uses, and only what is set.
OrderedJson WriteStyle(const StyleData& style) {
  // The ordered type keeps keys in the order they are set below; plain nlohmann::json would sort
  // them by name.
  OrderedJson node = OrderedJson::object();
  node["type"] = std::string(EnumName(style.type));
  node["styleId"] = style.styleId;
  node["currency"] = std::string(EnumName(style.currency));
  auto text = [&](const char* key, const std::string& value) {
    if (!value.empty()) node[key] = value;
  };
  text("icon", style.icon);
  text("name", style.name);
  if (style.starRequired != 0) node["starRequired"] = style.starRequired;
  text("titTxt", style.titTxt);
  text("effectTemplate", style.effectTemplate);
  text("skinColorCode", style.skinColorCode);
  // A member numbered 0 is left out, while type, styleId and currency above are written even when
  // zero.
  auto member = [&](const char* key, auto value) {
    if (static_cast<int32_t>(value) != 0) node[key] = std::string(EnumName(value));
  };
  member("emoType", style.emoType);
  member("shirtType", style.shirtType);
  member("skirtType", style.skirtType);
  member("hairType", style.hairType);
  member("shoeType", style.shoeType);
  return node;
}

}  // namespace

bool StyleListFromText(std::string_view text, std::vector<StyleData>& out, std::string& error,
                       std::string_view source) {
  Json list;
  if (!ReadClassDocument(text, source, kClass, kList, list, error)) return false;
  std::vector<StyleData> styles;
  styles.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    StyleData style;
    std::string why;
    if (!ReadStyle(list[i], style, why)) {
      // Puts the record's place before the reason, for example: styleList[3] has the unknown key
      // "colour".
      error = std::string(kList) + "[" + std::to_string(i) + "] " + why;
      return false;
    }
    styles.push_back(std::move(style));
  }
  // `out` is first touched here, so a failed read leaves the caller's list as it was.
  out = std::move(styles);
  return true;
}

std::string StyleListToText(const std::vector<StyleData>& list) {
  std::vector<std::string> lines;
  // Without an indent argument dump() gives one line per style. It throws on text that is not
  // valid UTF-8.
  for (const StyleData& style : list) lines.push_back(WriteStyle(style).dump());
  return WriteClassDocument(kClass, kList, lines);
}

}  // namespace game
