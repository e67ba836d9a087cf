#pragma once
// The authored item content, as tables: for each kind its families and styles (a style fixes
// an item's shape, how it is worn, its texture pattern and how well it suits each theme),
// the colours of each theme and the hair colours. The generator (content_generate.cpp)
// turns them into the catalogs, looks and icons.
#include <array>
#include <vector>

#include "catalog/content_rules.h"
#include "catalog/item_types.h"

namespace content_tool {

using game::WearType;

// Scores in theme order: Modern, School, Universe, Ancient, Summer, Sport, Holiday, Beach.
using Profile = std::array<int, game::kThemeCount>;

// The items of a style take its shapes and patterns in turn (the first item of the style the
// first of each, the next the next ...), so no two of them differ only in colour.
struct Style {
  const char* name;
  std::vector<const char*> shapes;
  WearType wear;
  std::vector<const char*> patterns;  // texture patterns of the item's material; "" for a plain colour
  Profile profile;
  bool tailored;  // finely made: it costs a little more
};

struct Family {
  const char* prefix;
  std::vector<const char*> styles;  // cycled by the number in the member's name
};

struct KindContent {
  int idCode;     // item numbers are idCode * 100 + the member's value
  int basePrice;  // gold for an average item
  int maxScore;
  std::vector<Style> styles;
  std::vector<Family> families;
};

constexpr WearType kModel = WearType::ModelType;
constexpr WearType kPaint = WearType::MaterialType;
constexpr WearType kRig = WearType::AdvancedType;

// The content of a kind's enumeration (HatType ... NeckType).
template <class T>
const KindContent& ContentOf();

// Colours of each theme, as "#RRGGBB": the accent picks one of the four.
extern const std::array<std::array<const char*, 4>, game::kThemeCount> kThemePalettes;
// Hair colours: most hair is natural, a few styles fantasy.
extern const std::array<const char*, 8> kNaturalHair;
extern const std::array<const char*, 5> kFantasyHair;
// The colours of a face's eyes, taken in turn, so neighbouring faces look different.
extern const std::array<const char*, 8> kEyeColors;

}  // namespace content_tool
