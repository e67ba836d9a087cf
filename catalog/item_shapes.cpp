/*
 * Parses the JSON shape table into lists of parts and answers lookups on the result.
 * ItemShapes::Read first parses the shared forms, then builds each shape by copying its forms'
 * parts and appending its own; both kinds of list go through ShapePartsFromJson and, for each
 * part, ReadPart. Every level returns false on a fault and puts its own position in front of the
 * error text, so the message reads from the outside in. Read works on local tables and moves them
 * into shapes_ as its last step, which is why a failed read keeps the previous table.
 */
#include "catalog/item_shapes.h"

#include <algorithm>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "catalog/catalog_records.h"
#include "platform/assets/prefab.h"
#include "platform/system/json_reader.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Stops at the first fault and leaves `part` partly filled, so the caller has to drop it on false.
// Name, mesh, size, offset, rotation and slot are required; the other keys keep ShapePart's
// defaults when absent. The mesh name is only checked for being a non-empty text, not for naming a
// known mesh.
bool ReadPart(const Json& node, ShapePart& part, std::string& error) {
  if (!node.is_object()) {
    error = "is not a JSON object";
    return false;
  }
  auto text = [&](const char* key, std::string& out) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
      error = std::string("\"") + key + "\" is missing or not a text";
      return false;
    }
    out = it->get<std::string>();
    return true;
  };
  if (!text("name", part.name) || !text("mesh", part.mesh)) return false;
  for (auto [key, target] : {std::pair{"size", &part.size}, std::pair{"offset", &part.offset},
                             std::pair{"rotation", &part.rotation}}) {
    auto it = node.find(key);
    if (it == node.end() || !platform::Vec3FromJson(*it, *target)) {
      error = std::string("\"") + key + "\" is not three numbers";
      return false;
    }
  }
  auto slot = node.find("slot");
  // The integer test comes first because get<int> would cut 0.5 down to 0 and throw on a text. It
  // also means that 1.0, written with a decimal point, is refused.
  if (slot == node.end() || !slot->is_number_integer() || (slot->get<int>() != 0 && slot->get<int>() != 1)) {
    error = "\"slot\" is neither 0 nor 1";
    return false;
  }
  part.slot = slot->get<int>();
  // A new optional key must be added here as well as to the code that reads it, or each part using
  // it is refused. Refusing unknown keys catches misspellings such as "tapper", which would
  // otherwise leave the default in place unnoticed.
  static const char* const kKeys[] = {"name", "mesh", "size",  "offset", "rotation", "slot",
                                      "taper", "arc",  "color", "gloss",  "bone"};
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    if (std::none_of(std::begin(kKeys), std::end(kKeys), [&key](const char* k) { return key == k; })) {
      error = "has the unknown key \"" + key + "\"";
      return false;
    }
  }
  struct Range {
    const char* key;
    float* target;
    float lo, hi;
    const char* says;
  };
  // The bounds are inclusive: a taper of 4 passes and 4.1 does not. The number reaches `part`
  // before its range is tested, which relies on the part being dropped on failure. An absent gloss
  // stays at -1, a value the JSON itself cannot give.
  for (const Range& r : {Range{"taper", &part.taper, 0.0f, 4.0f, "from 0 to 4"},
                         Range{"arc", &part.arc, 1.0f, 360.0f, "of degrees from 1 to 360"},
                         Range{"gloss", &part.gloss, 0.0f, 1.0f, "from 0 to 1"}}) {
    auto it = node.find(r.key);
    if (it == node.end()) continue;
    if (!platform::FloatFromJson(*it, *r.target) || *r.target < r.lo || *r.target > r.hi) {
      error = std::string("\"") + r.key + "\" is not a number " + r.says;
      return false;
    }
  }
  if (auto it = node.find("color"); it != node.end()) {
    glm::vec4 color(1.0f);
    if (!it->is_string() || !platform::ParseHtmlColor(it->get<std::string>(), color)) {
      error = "\"color\" is not a \"#RRGGBB\" colour";
      return false;
    }
    part.color = color;
  }
  if (auto it = node.find("bone"); it != node.end()) {
    platform::BodySegment segment{};
    if (!it->is_string() || !platform::FindBodySegment(it->get<std::string>(), segment)) {
      error = "\"bone\" names no bone of the body";
      return false;
    }
    part.bone = segment;
  }
  return true;
}

}  // namespace

// Appends to `out` without clearing it, and after a fault the parts before the bad one are still
// there, so pass a fresh vector and ignore it on false. Indices count from 0: a third part without
// a mesh gives `part 2 "mesh" is missing or not a text`.
bool ShapePartsFromJson(const Json& node, std::vector<ShapePart>& out, std::string& error) {
  if (!node.is_array() || node.empty()) {
    error = "is not a list of parts";
    return false;
  }
  for (size_t i = 0; i < node.size(); ++i) {
    ShapePart part;
    if (!ReadPart(node[i], part, error)) {
      error = "part " + std::to_string(i) + " " + error;
      return false;
    }
    out.push_back(std::move(part));
  }
  return true;
}

// An empty "shapes" list is accepted and empties the table, while a missing one is a fault.
// Unknown keys in the document or in a shape are ignored, unlike those in a part.
bool ItemShapes::Read(std::string_view text, std::string& error, std::string_view source) {
  Json doc;
  if (!platform::ReadJson(text, source, doc, error)) return false;
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // Forms are parsed before the shapes, so a shape can name one wherever "forms" stands in the
  // text. They last only for this call; shapes receive copies of their parts.
  std::map<std::string, std::vector<ShapePart>, std::less<>> forms;
  if (auto it = doc.find("forms"); it != doc.end()) {
    if (!it->is_object()) {
      error = "\"forms\" is not an object";
      return false;
    }
    for (const auto& [name, parts] : it->items()) {
      if (!ShapePartsFromJson(parts, forms[name], error)) {
        error = "form '" + name + "' " + error;
        return false;
      }
    }
  }
  auto list = doc.find("shapes");
  if (list == doc.end() || !list->is_array()) {
    error = "\"shapes\" is not a list";
    return false;
  }
  std::vector<ItemShape> shapes;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& node = (*list)[i];
    const std::string where = "shapes[" + std::to_string(i) + "] ";
    if (!node.is_object()) {
      error = where + "is not a JSON object";
      return false;
    }
    ItemShape shape;
    auto kind = node.find("kind");
    std::optional<ItemType> itemType;
    if (kind != node.end() && kind->is_string()) itemType = EnumFromName<ItemType>(kind->get<std::string>());
    auto name = node.find("name");
    if (!itemType || name == node.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      error = where + "needs a \"kind\" naming an item kind and a \"name\"";
      return false;
    }
    shape.kind = *itemType;
    shape.name = name->get<std::string>();
    if (auto painted = node.find("painted"); painted != node.end()) {
      if (!painted->is_boolean()) {
        error = where + "(" + shape.name + ") \"painted\" is not true or false";
        return false;
      }
      shape.painted = painted->get<bool>();
    }
    auto parts = node.find("parts");
    auto form = node.find("form");
    auto formList = node.find("forms");
    if (form != node.end() && formList != node.end()) {
      error = where + "(" + shape.name + ") has both \"form\" and \"forms\"";
      return false;
    }
    // Holds pointers into `doc`, which outlives them and is not modified, so the single form and
    // the list share the loop below.
    std::vector<const Json*> named;
    if (form != node.end()) named.push_back(&*form);
    if (formList != node.end()) {
      if (!formList->is_array()) {
        error = where + "(" + shape.name + ") \"forms\" is not a list";
        return false;
      }
      for (const Json& f : *formList) named.push_back(&f);
    }
    for (const Json* f : named) {
      // An entry that is not a text and a name that is not in the table both become end() and
      // share one message. A form listed twice contributes its parts twice.
      auto found = f->is_string() ? forms.find(f->get<std::string>()) : forms.end();
      if (found == forms.end()) {
        error = where + "(" + shape.name + ") names no form";
        return false;
      }
      shape.parts.insert(shape.parts.end(), found->second.begin(), found->second.end());
    }
    if (parts != node.end()) {
      // An empty "parts" list is refused here even when a form has already supplied parts; such a
      // shape has to leave the key out.
      std::vector<ShapePart> own;
      if (!ShapePartsFromJson(*parts, own, error)) {
        error = where + "(" + shape.name + ") " + error;
        return false;
      }
      shape.parts.insert(shape.parts.end(), own.begin(), own.end());
    }
    if (shape.parts.empty()) {
      error = where + "(" + shape.name + ") needs \"parts\" or a form";
      return false;
    }
    // Names must be unique only within a kind, so a Hat and a Shirt may share one. A repeat within
    // a kind would never be reached, because Find returns the first match.
    for (const ItemShape& other : shapes) {
      if (other.kind == shape.kind && other.name == shape.name) {
        error = where + "repeats the " + std::string(EnumName(shape.kind)) + " shape '" + shape.name + "'";
        return false;
      }
    }
    shapes.push_back(std::move(shape));
  }
  shapes_ = std::move(shapes);
  return true;
}

// The match is exact, including case. The pointer leads into shapes_, so it is invalid after the
// next successful Read; the views from ShapesOf have the same lifetime.
const ItemShape* ItemShapes::Find(ItemType kind, std::string_view name) const {
  for (const ItemShape& s : shapes_)
    if (s.kind == kind && s.name == name) return &s;
  return nullptr;
}

std::vector<std::string_view> ItemShapes::ShapesOf(ItemType kind) const {
  std::vector<std::string_view> names;
  for (const ItemShape& s : shapes_)
    if (s.kind == kind) names.push_back(s.name);
  return names;
}

}  // namespace game
