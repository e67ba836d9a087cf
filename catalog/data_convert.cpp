/*
 * Applies a JSON list of entries to the records of one catalog. The work has two phases:
 * ReadEntries turns the whole text into Entry values or fails on the first bad one, and only then
 * does DataConvert::Import touch the catalog, which is why a refused text changes nothing.
 * Doubtful but readable input gives warnings instead and is still applied. The member functions
 * for the single kinds pair a text field with its catalog and go through ImportInto.
 */
#include "catalog/data_convert.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/system/json_reader.h"
#include "platform/system/log.h"
#include "platform/system/text.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// One entry of the text, read in full before anything is applied.
struct Entry {
  // Compared with the enumeration's member names exactly, letter case included, unlike the keys of
  // the entry.
  std::string name;
  std::string currency;
  int32_t cost = 0;
  // A theme the entry leaves out keeps 0, and Import writes that 0 over the record's old score.
  int32_t scores[kThemeCount] = {};  // by ThemePool value
};

// The keys of an entry, lower-cased; the themes as the text spells them.
constexpr std::pair<std::string_view, ThemePool> kThemeKeys[] = {
    {"modern", ThemePool::Modern}, {"school", ThemePool::School}, {"universe", ThemePool::Universe},
    {"ancient", ThemePool::Ancient}, {"summer", ThemePool::Summer}, {"sport", ThemePool::Sport},
    {"holiday", ThemePool::Holiday}, {"beach", ThemePool::Beach}};

// The order the import writes the mapping list in.
constexpr ThemePool kMappingOrder[] = {ThemePool::Modern, ThemePool::Ancient, ThemePool::School, ThemePool::Universe,
                                       ThemePool::Summer, ThemePool::Sport,   ThemePool::Holiday, ThemePool::Beach};

// Accepts whole numbers that fit in 32 bits. On failure `out` stays as it was and `why` holds the
// end of a sentence that ReadEntries completes with the entry and the key.
bool ReadInt(const Json& value, int32_t& out, std::string& why) {
  if (value.is_number_integer() || value.is_number_unsigned()) {
    // Unsigned values are compared as uint64_t because reading them as int64_t could wrap:
    // 18446744073709551615 would become -1 and pass the range test.
    if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                   : (value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                      value.get<int64_t>() > std::numeric_limits<int32_t>::max())) {
      why = "is outside the 32-bit range";
      return false;
    }
    out = value.is_number_unsigned() ? static_cast<int32_t>(value.get<uint64_t>()) : static_cast<int32_t>(value.get<int64_t>());
    return true;
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // 120.0 is taken as 120, while 120.5 is refused rather than rounded.
    if (std::trunc(d) != d) {
      why = "is not a whole number";
      return false;
    }
    // Must precede the cast, as converting a double outside the int32_t range is undefined. Both
    // limits are exact as doubles.
    if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) {
      why = "is outside the 32-bit range";
      return false;
    }
    out = static_cast<int32_t>(d);
    return true;
  }
  // A number in quotes such as "100" ends here, and so does null, which ReadText would accept.
  why = "is not a number";
  return false;
}

// null counts as an empty text; numbers, lists and other values are refused.
bool ReadText(const Json& value, std::string& out, std::string& why) {
  if (value.is_null()) {
    out.clear();
    return true;
  }
  if (!value.is_string()) {
    why = "is not a text";
    return false;
  }
  out = value.get<std::string>();
  return true;
}

std::string EntryLabel(size_t index, const std::string& name) {
  return "entry [" + std::to_string(index) + "]" + (name.empty() ? "" : " \"" + name + "\"");
}

// The entries of the whole text, or an error naming the first bad one.
std::optional<std::vector<Entry>> ReadEntries(std::string_view text, std::string_view source, std::string& error) {
  Json doc;
  if (!platform::ReadJson(text, source, doc, error)) return std::nullopt;
  if (!doc.is_array()) {
    error = "the text is not a JSON list of entries";
    return std::nullopt;
  }
  std::vector<Entry> entries;
  for (size_t i = 0; i < doc.size(); ++i) {
    const Json& node = doc[i];
    if (!node.is_object()) {
      error = EntryLabel(i, "") + " is not a JSON object";
      return std::nullopt;
    }
    Entry entry;
    // The name is looked up in a pass of its own because an error may come before it: {"cost": -5,
    // "name": "Hat1"} as the first entry is reported as entry [0] "Hat1": "cost" is negative (-5).
    std::string nameSeen;
    for (const auto& [key, value] : node.items()) {
      if (platform::AsciiLower(key) == "name" && value.is_string()) nameSeen = value.get<std::string>();
    }
    for (const auto& [key, value] : node.items()) {
      const std::string k = platform::AsciiLower(key);
      std::string why;
      // Stays true for a key that matches nothing, so extra keys in the text are ignored.
      bool read = true;
      if (k == "name") {
        read = ReadText(value, entry.name, why);
      } else if (k == "currency") {
        read = ReadText(value, entry.currency, why);
      } else if (k == "cost") {
        read = ReadInt(value, entry.cost, why);
        // Only the cost is refused for its sign; a negative score is read and stored, and is left
        // to CheckCatalog to report.
        if (read && entry.cost < 0) {
          why = "is negative (" + std::to_string(entry.cost) + ")";
          read = false;
        }
      } else {
        for (const auto& [themeKey, theme] : kThemeKeys)
          if (k == themeKey) read = ReadInt(value, entry.scores[static_cast<int>(theme)], why);
      }
      if (!read) {
        error = EntryLabel(i, nameSeen) + ": \"" + key + "\" " + why;
        return std::nullopt;
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

template <class T>
ImportReport DataConvert::Import(std::string_view text, CatalogOf<T>& catalog, std::string_view source) {
  ImportReport report;
  const std::string kindName(EnumName(KindTraits<T>::kind));
  auto entries = ReadEntries(text, source, report.error);
  if (!entries) {
    report.error = "the " + kindName + " text is refused, nothing changed: " + report.error;
    platform::log::Error("DataConvert - " + report.error);
    return report;
  }
  // Set before any record is matched, so a text whose entries all match nothing still counts as
  // done, with warnings.
  report.ok = true;
  report.entries = static_cast<int>(entries->size());
  auto warn = [&](std::string line) {
    // The log line is built first, since the move below empties `line`.
    platform::log::Warning("DataConvert - " + line);
    report.warnings.push_back(std::move(line));
  };
  std::map<std::string, size_t> firstByName;
  auto& list = KindTraits<T>::List(catalog);
  for (size_t i = 0; i < entries->size(); ++i) {
    const Entry& entry = (*entries)[i];
    const std::string label = EntryLabel(i, entry.name);
    // The map keeps the first index, so a third entry of the same name is reported against the
    // first. Entries are applied in order, which is what lets the later one win.
    if (auto [it, fresh] = firstByName.emplace(entry.name, i); !fresh)
      warn(label + " repeats " + EntryLabel(it->second, entry.name) + "; the later one wins");
    const std::optional<Currency> currency = EnumFromName<Currency>(entry.currency);
    bool matched = false;
    // There is no break: when a catalog holds two records of a type, both are updated, and
    // recordsUpdated can exceed the number of entries.
    for (auto& record : list) {
      if (EnumName(record.type) != entry.name) continue;
      // `matched` is still false at the first hit only, so an entry warns once about its currency,
      // and not at all when it fits no record.
      if (!matched && !currency)
        warn(label + " has the unknown currency \"" + entry.currency + "\"; it becomes FREE");
      matched = true;
      record.currency = currency.value_or(Currency::FREE);
      record.price = entry.cost;
      // The list is rebuilt rather than patched, which drops duplicate and stray themes. An entry
      // with just "beach": 7 leaves eight mappings, seven scoring 0 and Beach, the last, scoring
      // 7.
      record.mappingList.clear();
      for (ThemePool theme : kMappingOrder) record.mappingList.emplace_back(theme, 0);
      // Scores are indexed by theme value, not by place in the list, so kMappingOrder can change
      // without mixing them up.
      for (ThemeScoreMapping& mapping : record.mappingList) mapping.score = entry.scores[static_cast<int>(mapping.theme)];
      ++report.recordsUpdated;
    }
    if (!matched) warn(label + " names no " + kindName + " record; it changes nothing");
  }
  return report;
}

namespace {
// Stops a null catalog before it is dereferenced; `field` tells the user which setting to fill.
// The text is not read in that case.
template <class T>
ImportReport ImportInto(const std::string& text, CatalogOf<T>* catalog, const char* field) {
  if (!catalog) {
    ImportReport report;
    report.error = std::string("no catalog is set in ") + field;
    platform::log::Error("DataConvert - " + report.error);
    return report;
  }
  return DataConvert::Import<T>(text, *catalog);
}
}  // namespace

// The compiler ties the item type to the catalog pointer in these calls, but not to the text field
// or the quoted name; a mix-up of those would still build.
ImportReport DataConvert::ImportBagData() { return ImportInto<BagType>(jsonBagTxt, scrBag, "scrBag"); }
ImportReport DataConvert::ImportHatData() { return ImportInto<HatType>(jsonHatTxt, scrHat, "scrHat"); }
ImportReport DataConvert::ImportSkirtData() { return ImportInto<SkirtType>(jsonSkirtTxt, scrSkirt, "scrSkirt"); }
ImportReport DataConvert::ImportShirtData() { return ImportInto<ShirtType>(jsonShirtTxt, scrShirt, "scrShirt"); }
ImportReport DataConvert::ImportDressData() { return ImportInto<FullDressType>(jsonDressTxt, scrDress, "scrDress"); }
ImportReport DataConvert::ImportWingData() { return ImportInto<WingType>(jsonWingTxt, scrWing, "scrWing"); }
ImportReport DataConvert::ImportHairData() { return ImportInto<HairType>(jsonHairTxt, scrHair, "scrHair"); }
ImportReport DataConvert::ImportNeckData() { return ImportInto<NeckType>(jsonNeckTxt, scrNeck, "scrNeck"); }
ImportReport DataConvert::ImportGlassData() { return ImportInto<GlassType>(jsonGlassTxt, scrGlass, "scrGlass"); }
ImportReport DataConvert::ImportShoeData() { return ImportInto<ShoeType>(jsonShoeTxt, scrShoe, "scrShoe"); }
ImportReport DataConvert::ImportEmoData() { return ImportInto<EmotionType>(jsonEmoTxt, scrEmo, "scrEmo"); }

#define FS_INSTANTIATE(T) \
  template ImportReport DataConvert::Import<T>(std::string_view, CatalogOf<T>&, std::string_view);
// The body of Import is in this source file, so other files can link only against the kinds
// instantiated here; a new kind has to be in FS_ITEM_KIND_TYPES.
FS_ITEM_KIND_TYPES(FS_INSTANTIATE)
#undef FS_INSTANTIATE

}  // namespace game
