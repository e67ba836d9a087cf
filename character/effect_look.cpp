/*
 * Turns the JSON text of the effect looks into checked records, and a record into the scene object
 * a character wears. Reading is all or nothing: the first bad effect stops it with a message that
 * says where it is, and the caller's file is replaced only after every effect has passed. Building
 * does no checks of its own and relies on the record having been read here.
 */
#include "character/effect_look.h"

#include <nlohmann/json.hpp>

#include "catalog/item_look.h"
#include "character/player_effect.h"
#include "platform/assets/prefab.h"
#include "platform/system/json_reader.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Fills look field by field and returns false at the first problem. The error is worded as the end
// of a sentence, because EffectLooksFromText puts the effect's position and name in front of it.
bool ReadEffect(const Json& node, EffectLook& look, std::string& error) {
  if (!node.is_object()) {
    error = "is not a JSON object";
    return false;
  }
  // Unknown keys are refused so that a misspelt optional key, say "sise", is reported instead of
  // silently leaving the default size of 1.
  for (const auto& [key, value] : node.items()) {
    static constexpr std::string_view kKeys[] = {"name", "isTop", "picture", "colors", "size", "material", "parts"};
    bool known = false;
    for (std::string_view k : kKeys) known = known || k == key;
    if (!known) {
      error = "has the unknown key \"" + key + "\"";
      return false;
    }
  }
  // The name is read before the other fields so that later errors can quote it. The is_string test
  // must come before get_ref, which throws on another type.
  for (auto [key, target] : {std::pair{"name", &look.name}, std::pair{"picture", &look.picture}}) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
      error = std::string("\"") + key + "\" is missing or not a text";
      return false;
    }
    *target = it->get<std::string>();
  }
  auto top = node.find("isTop");
  if (top == node.end() || !top->is_boolean()) {
    error = "\"isTop\" is missing or not true or false";
    return false;
  }
  look.isTop = top->get<bool>();
  auto colors = node.find("colors");
  // The order of these tests matters: the array and its length of two are settled before either
  // element is indexed, and each element is known to be a string before its colour is parsed.
  if (colors == node.end() || !colors->is_array() || colors->size() != 2 || !(*colors)[0].is_string() ||
      !(*colors)[1].is_string() || !platform::ParseHtmlColor((*colors)[0].get<std::string>(), look.primary) ||
      !platform::ParseHtmlColor((*colors)[1].get<std::string>(), look.secondary)) {
    error = "\"colors\" is not two \"#RRGGBB\" colours";
    return false;
  }
  if (auto it = node.find("size"); it != node.end() && (!platform::FloatFromJson(*it, look.size) || look.size <= 0)) {
    error = "\"size\" is not a positive number a float holds";
    return false;
  }
  if (auto it = node.find("material"); it != node.end()) {
    look.material = platform::MaterialFromJson(*it, error);
    if (!look.material) return false;
  }
  auto parts = node.find("parts");
  if (parts == node.end()) {
    error = "has no \"parts\"";
    return false;
  }
  if (!ShapePartsFromJson(*parts, look.parts, error)) {
    error = "\"parts\" " + error;
    return false;
  }
  return true;
}

}  // namespace

const EffectLook* EffectLookFile::Find(std::string_view name) const {
  for (const EffectLook& look : effects)
    if (look.name == name) return &look;
  return nullptr;
}

bool EffectLooksFromText(std::string_view text, EffectLookFile& out, std::string& error, std::string_view source) {
  Json doc;
  if (!platform::ReadJson(text, source, doc, error)) return false;
  auto list = doc.is_object() ? doc.find("effects") : doc.end();
  // The size test refuses extra keys beside the list: {"effects": [], "note": 1} has two members
  // and fails, while an empty list alone is accepted.
  if (!doc.is_object() || list == doc.end() || !list->is_array() || doc.size() != 1) {
    error = "not an object holding only the list \"effects\"";
    return false;
  }
  EffectLookFile file;
  for (size_t i = 0; i < list->size(); ++i) {
    EffectLook look;
    std::string why;
    if (!ReadEffect((*list)[i], look, why)) {
      // For a third effect named AngelHalo without parts this gives: effects[2] (AngelHalo) has no
      // "parts". The bracketed name is left out when reading failed before the name was known.
      error = "effects[" + std::to_string(i) + "]" + (look.name.empty() ? "" : " (" + look.name + ")") + " " + why;
      return false;
    }
    if (file.Find(look.name)) {
      error = "effects[" + std::to_string(i) + "] repeats the name '" + look.name + "'";
      return false;
    }
    file.effects.push_back(std::move(look));
  }
  out = std::move(file);
  return true;
}

std::unique_ptr<platform::SceneObject> BuildEffect(const EffectLook& look) {
  auto root = std::make_unique<platform::SceneObject>(look.name);
  root->AddComponent<PlayerEffect>()->isTop = look.isTop;
  // A material given by the look is used as it is, and primary then plays no part. Otherwise one
  // is made in the primary colour. All parts share the same main and trim materials, so
  // recolouring one of these recolours every part that uses it.
  std::shared_ptr<platform::Material> main = look.material;
  if (!main) {
    main = std::make_shared<platform::Material>(look.name);
    main->setColor(look.primary);
  }
  auto trim = std::make_shared<platform::Material>(look.name + "_Trim");
  trim->setColor(look.secondary);
  for (const ShapePart& part : look.parts) root->AddChild(BuildShapePart(part, look.size, main, trim));
  return root;
}

}  // namespace game
