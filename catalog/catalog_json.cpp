/*
 * Converts catalogs and icon catalogs between JSON text and records, and reads strictly.
 * ReadClassDocument checks the outer object and hands over its list, the small field helpers then
 * read each element, and the writers go the other way through WriteClassDocument. The catalog
 * readers collect into a local vector and move it into the caller's catalog only after every
 * element has passed, so a failure leaves that catalog as it was. Errors grow outwards: a helper
 * writes the complaint and its callers put the place in front.
 */
#include "catalog/catalog_json.h"

#include <nlohmann/json.hpp>

#include "core/json_fields.h"
#include "platform/assets/prefab.h"
#include "platform/system/json_reader.h"

namespace game {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// For required fields: a missing key, a value that is not a text and an unknown name all fail, and
// out is written only on success.
template <class E>
bool ReadName(const Json& node, const char* key, E& out, std::string& error) {
  auto it = node.find(key);
  if (it == node.end()) {
    error = std::string("has no \"") + key + "\"";
    return false;
  }
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" is not a text";
    return false;
  }
  auto value = EnumFromName<E>(it->get<std::string>());
  if (!value) {
    error = std::string("\"") + key + "\" names no member: \"" + it->get<std::string>() + "\"";
    return false;
  }
  out = *value;
  return true;
}

// For optional fields: a missing key succeeds and leaves out untouched, so the caller's default
// stands. A present value must fit, so 3000000000 is refused.
bool ReadInt(const Json& node, const char* key, int32_t& out, std::string& error) {
  auto it = node.find(key);
  if (it == node.end()) return true;
  if (!json_fields::ToInt32(*it, out)) {
    error = std::string("\"") + key + "\" is not a whole number in the 32-bit range";
    return false;
  }
  return true;
}

// Optional like ReadInt, but a key present with null is refused, because null is not a text.
bool ReadText(const Json& node, const char* key, std::string& out, std::string& error) {
  auto it = node.find(key);
  if (it == node.end()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" is not a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Catches misspelt keys. Without it "prise" for "price" would pass unnoticed, since ReadInt
// accepts a missing price. Callers check first that node is an object.
bool OnlyKeys(const Json& node, std::initializer_list<std::string_view> keys, std::string& error) {
  for (const auto& [key, value] : node.items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    if (!known) {
      error = "has the unknown key \"" + key + "\"";
      return false;
    }
  }
  return true;
}

// On failure the record may be partly filled, so the caller has to discard it. The error must come
// in empty, because the mapping check below tests for that.
template <class T>
bool ReadRecord(const Json& node, RecordOf<T>& record, std::string& error) {
  if (!node.is_object()) {
    error = "is not a JSON object";
    return false;
  }
  // A kind without type groups reports "typeGroup" as an unknown key instead of ignoring it.
  if constexpr (kHasTypeGroup<T>) {
    if (!OnlyKeys(node, {"type", "itemId", "currency", "price", "typeGroup", "mappingList", "afDeco", "afItem"}, error))
      return false;
  } else {
    if (!OnlyKeys(node, {"type", "itemId", "currency", "price", "mappingList", "afDeco", "afItem"}, error)) return false;
  }
  if (!ReadName(node, "type", record.type, error)) return false;
  // ReadInt would accept a missing key, so the required id is checked for separately.
  if (!node.contains("itemId")) {
    error = "has no \"itemId\"";
    return false;
  }
  if (!ReadInt(node, "itemId", record.itemId, error)) return false;
  if (!ReadName(node, "currency", record.currency, error)) return false;
  if (!ReadInt(node, "price", record.price, error)) return false;
  if constexpr (kHasTypeGroup<T>) {
    if (!ReadInt(node, "typeGroup", record.typeGroup, error)) return false;
  }
  record.mappingList.clear();
  if (auto it = node.find("mappingList"); it != node.end()) {
    if (!it->is_array()) {
      error = "\"mappingList\" is not a list";
      return false;
    }
    for (const Json& m : *it) {
      ThemeScoreMapping mapping;
      // The object test comes first because the helpers need an object. It is also the one test
      // that fails without writing an error, which is why an empty error below means the mapping
      // was no object.
      if (!m.is_object() || !OnlyKeys(m, {"theme", "score"}, error) || !ReadName(m, "theme", mapping.theme, error) ||
          !ReadInt(m, "score", mapping.score, error)) {
        if (error.empty()) error = "a mapping is not a JSON object";
        // A mapping without a theme ends up as: mappingList: has no "theme".
        error = "mappingList: " + error;
        return false;
      }
      record.mappingList.push_back(mapping);
    }
  }
  return ReadText(node, "afDeco", record.afDeco.address, error) && ReadText(node, "afItem", record.afItem.address, error);
}

// The ordered JSON type keeps keys in the order they are added here, so the same record gives the
// same text each time. Zero prices and empty addresses are written too.
template <class T>
OrderedJson WriteRecord(const RecordOf<T>& record) {
  OrderedJson node = OrderedJson::object();
  node["type"] = std::string(EnumName(record.type));
  node["itemId"] = record.itemId;
  node["currency"] = std::string(EnumName(record.currency));
  node["price"] = record.price;
  if constexpr (kHasTypeGroup<T>) node["typeGroup"] = record.typeGroup;
  // The list is filled before the next key is added: ordered_json keeps its members in a vector,
  // so adding a key may move them and leave this reference dangling.
  auto& list = node["mappingList"] = OrderedJson::array();
  for (const ThemeScoreMapping& m : record.mappingList)
    list.push_back(OrderedJson{{"theme", std::string(EnumName(m.theme))}, {"score", m.score}});
  node["afDeco"] = record.afDeco.address;
  node["afItem"] = record.afItem.address;
  return node;
}

}  // namespace

// Lays out the outer object by hand to give each record a line of its own. The lines must already
// be valid JSON, and the two names go in without escaping. With no lines the list closes at once,
// as [].
std::string WriteClassDocument(std::string_view className, std::string_view listName,
                               const std::vector<std::string>& lines) {
  std::string out = "{\n  \"class\": \"" + std::string(className) + "\",\n  \"" + std::string(listName) + "\": [";
  for (size_t i = 0; i < lines.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    out += lines[i];
  }
  out += lines.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

// The caller's list is assigned only when every check has passed. Apart from "class" and the named
// list, no other key is accepted.
bool ReadClassDocument(std::string_view text, std::string_view source, std::string_view className,
                       std::string_view listName, Json& list, std::string& error) {
  Json doc;
  if (!platform::ReadJson(text, source, doc, error)) return false;
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto cls = doc.find("class");
  if (cls == doc.end() || !cls->is_string() || cls->get<std::string>() != className) {
    error = "\"class\" is not \"" + std::string(className) + "\"";
    return false;
  }
  auto it = doc.find(std::string(listName));
  if (it == doc.end() || !it->is_array()) {
    error = "\"" + std::string(listName) + "\" is not a list";
    return false;
  }
  for (const auto& [key, value] : doc.items()) {
    if (key != "class" && key != listName) {
      error = "has the unknown key \"" + key + "\"";
      return false;
    }
  }
  list = std::move(*it);
  return true;
}

// A value without a name is shown by its number, so index 4 with the unnamed value 99 ends in "[4]
// (value 99)".
template <class T>
std::string RecordLabel(size_t index, T type) {
  const std::string_view name = EnumName(type);
  return std::string(KindTraits<T>::listName) + "[" + std::to_string(index) + "] (" +
         (name.empty() ? "value " + std::to_string(static_cast<int32_t>(type)) : std::string(name)) + ")";
}

template <class T>
bool CatalogFromText(std::string_view text, CatalogOf<T>& out, std::string& error, std::string_view source) {
  Json list;
  if (!ReadClassDocument(text, source, KindTraits<T>::catalogClass, KindTraits<T>::listName, list, error)) return false;
  std::vector<RecordOf<T>> records;
  records.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    RecordOf<T> record;
    std::string why;
    if (!ReadRecord<T>(list[i], record, why)) {
      std::string label = std::string(KindTraits<T>::listName) + "[" + std::to_string(i) + "]";
      // The label takes the type from the raw JSON, not from the record, so it can show a name
      // that ReadName has just refused.
      if (list[i].is_object())
        if (auto t = list[i].find("type"); t != list[i].end() && t->is_string())
          label += " (" + t->get<std::string>() + ")";
      error = label + " " + why;
      return false;
    }
    records.push_back(std::move(record));
  }
  KindTraits<T>::List(out) = std::move(records);
  return true;
}

template <class T>
std::string CatalogToText(const CatalogOf<T>& catalog) {
  std::vector<std::string> lines;
  // Without an indent argument dump() gives a single line, and line breaks inside texts are
  // escaped, so one record stays one line.
  for (const auto& record : KindTraits<T>::List(catalog)) lines.push_back(WriteRecord<T>(record).dump());
  return WriteClassDocument(KindTraits<T>::catalogClass, KindTraits<T>::listName, lines);
}

template <class T>
bool IconCatalogFromText(std::string_view text, IconCatalogOf<T>& out, std::string& error, std::string_view source) {
  Json list;
  if (!ReadClassDocument(text, source, KindTraits<T>::iconCatalogClass, KindTraits<T>::iconListName, list, error))
    return false;
  std::vector<typename KindTraits<T>::IconRecord> icons;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string label = std::string(KindTraits<T>::iconListName) + "[" + std::to_string(i) + "] ";
    typename KindTraits<T>::IconRecord icon;
    std::string why;
    const Json& node = list[i];
    // As with mappings, only the object test fails without giving a reason, so an empty reason
    // means the element was not an object.
    if (!node.is_object() || !OnlyKeys(node, {"type", "icon"}, why) || !ReadName(node, "type", icon.type, why)) {
      error = label + (why.empty() ? "is not a JSON object" : why);
      return false;
    }
    if (auto it = node.find("icon"); it != node.end()) {
      icon.icon = platform::SpriteFromJson(*it, why);
      if (!icon.icon) {
        error = label + "icon: " + why;
        return false;
      }
    } else {
      // A missing icon becomes a default sprite, so each icon read from text has a non-null
      // pointer.
      icon.icon = std::make_shared<platform::Sprite>();
    }
    icons.push_back(std::move(icon));
  }
  KindTraits<T>::Icons(out) = std::move(icons);
  return true;
}

template <class T>
std::string IconCatalogToText(const IconCatalogOf<T>& catalog) {
  std::vector<std::string> lines;
  for (const auto& icon : KindTraits<T>::Icons(catalog)) {
    OrderedJson node = OrderedJson::object();
    node["type"] = std::string(EnumName(icon.type));
    // A null icon is left out of the text, and reading that text back gives a default sprite in
    // place of the null.
    if (icon.icon) node["icon"] = platform::SpriteToJson(*icon.icon);
    lines.push_back(node.dump());
  }
  return WriteClassDocument(KindTraits<T>::iconCatalogClass, KindTraits<T>::iconListName, lines);
}

// The templates are defined in this source file, so other files can link only to the
// instantiations made here. A new kind has to be in FS_ITEM_KIND_TYPES, and a new template
// function declared for others needs its own line in this macro.
#define FS_INSTANTIATE(T)                                                                        \
  template std::string RecordLabel<T>(size_t, T);                                               \
  template bool CatalogFromText<T>(std::string_view, CatalogOf<T>&, std::string&, std::string_view);  \
  template std::string CatalogToText<T>(const CatalogOf<T>&);                                   \
  template bool IconCatalogFromText<T>(std::string_view, IconCatalogOf<T>&, std::string&, std::string_view); \
  template std::string IconCatalogToText<T>(const IconCatalogOf<T>&);
FS_ITEM_KIND_TYPES(FS_INSTANTIATE)
#undef FS_INSTANTIATE

}  // namespace game
