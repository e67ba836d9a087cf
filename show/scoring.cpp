/*
 * Looks up theme scores in the catalog for an item, a worn slot or a whole outfit, and turns an
 * outfit's sum into stars. Each lookup goes through ThemeScoreOf, with VisitKind or ForEachKind
 * supplying the compile-time type that selects the record.
 */
#include "show/scoring.h"

#include <cmath>

#include "catalog/game_config.h"
#include "character/character.h"

namespace game {

template <class T>
int32_t ThemeScoreOf(const GameConfig& config, T type, ThemePool theme) {
  const RecordOf<T>* record = config.GetData(type);
  return record ? record->ScoreOf(theme) : 0;
}

// The template's body is visible only here, so other files can link only to the kinds instantiated
// by this list.
#define FS_THEME_SCORE(T) template int32_t ThemeScoreOf<T>(const GameConfig&, T, ThemePool);
FS_ITEM_KIND_TYPES(FS_THEME_SCORE)
#undef FS_THEME_SCORE

int32_t ItemPoint(const GameConfig& config, const Item& item, ThemePool theme) {
  int32_t point = 0;
  VisitKind(item.itemType, [&](auto tag) {
    using T = typename decltype(tag)::Type;
    point = ThemeScoreOf(config, item.TypeOf<T>(), theme);
  });
  // A dress scoring 8 gives 3, matching kPerfectScore; one scoring 4 gives -1, so points can be
  // negative.
  if (item.itemType == ItemType::FullDress) point -= kDressPointOffset;
  return point;
}

int32_t WornScore(const GameConfig& config, const Character& character, ItemType kind, ThemePool theme) {
  int32_t score = 0;
  VisitKind(kind, [&](auto tag) {
    using T = typename decltype(tag)::Type;
    score = ThemeScoreOf(config, character.SlotOf<T>(), theme);
  });
  return score;
}

int32_t OutfitSum(const GameConfig& config, const Character& character, ThemePool theme) {
  int32_t sum = 0;
  ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    sum += ThemeScoreOf(config, character.SlotOf<T>(), theme);
  });
  return sum;
}

int32_t BaseStars(int32_t outfitSum) {
  // A sum of 7 gives 1.4, doubled to 2.8 and rounded up to 3 stars.
  const float fifth = static_cast<float>(outfitSum) / 5.0f;
  return static_cast<int32_t>(std::ceil(fifth * 2.0f));
}

}  // namespace game
