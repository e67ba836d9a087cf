#pragma once
// The data files of the catalogs and icon catalogs, as the game ships them:
//   {"class": "ScriptableHat",
//    "listHat": [
//      {"type": "None", "itemId": 700, "currency": "FREE", "price": 0, "typeGroup": 0,
//       "mappingList": [{"theme": "Modern", "score": 0}, ...], "afDeco": "", "afItem": ""},
//      ...]}
//   {"class": "ScriptableHatIcon", "listIconHat": [{"type": "None", "icon": SPRITE}, ...]}
// Enumerations are written by member name; `typeGroup` only for hats and necks. Reading is
// strict (an unknown key, name or a number outside 32 bits is an error naming the record),
// so a typo cannot slip into the shipped data. Writing puts one record on a line. The text
// is read through the guarded JSON reader; `source` (the file) names it in its errors.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalog/catalog_records.h"

namespace game {

template <class T>
using IconCatalogOf = typename KindTraits<T>::IconCatalog;

template <class T>
bool CatalogFromText(std::string_view text, CatalogOf<T>& out, std::string& error,
                     std::string_view source = "the catalog");
template <class T>
std::string CatalogToText(const CatalogOf<T>& catalog);

template <class T>
bool IconCatalogFromText(std::string_view text, IconCatalogOf<T>& out, std::string& error,
                         std::string_view source = "the icon catalog");
template <class T>
std::string IconCatalogToText(const IconCatalogOf<T>& catalog);

// The document form these files share, and other content files with them: an object of a
// "class" naming what it holds and one list. Reading refuses any other key; `list` gets the
// list. Writing puts one element (already JSON text) on a line.
bool ReadClassDocument(std::string_view text, std::string_view source, std::string_view className,
                       std::string_view listName, nlohmann::json& list, std::string& error);
std::string WriteClassDocument(std::string_view className, std::string_view listName,
                               const std::vector<std::string>& lines);

// "listHat[3] (Hat3)": how messages name a record.
template <class T>
std::string RecordLabel(size_t index, T type);

}  // namespace game
