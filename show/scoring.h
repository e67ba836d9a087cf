#pragma once
// How outfits are scored against the show's theme: the theme score of a worn record, the
// theme point of an item (which colours a shelf's circle and decides the verdict), the sum
// of an outfit and the base stars it earns.
#include <cstdint>

#include "catalog/item.h"
#include "catalog/item_types.h"

namespace game {

class Character;
class GameConfig;

// Verdict thresholds: PERFECT at this score or more.
inline constexpr int32_t kPerfectScore = 3;
inline constexpr int32_t kPerfectDressScore = 8;
// A full dress's point is its score less this.
inline constexpr int32_t kDressPointOffset = 5;

// The score of the record of `type` under `theme`: 0, logged, for a type with no record.
template <class T>
int32_t ThemeScoreOf(const GameConfig& config, T type, ThemePool theme);

// The item's theme point: the score of the record of its own type (a full dress's less 5);
// 0 for a kind outside ItemType.
int32_t ItemPoint(const GameConfig& config, const Item& item, ThemePool theme);

// The theme score of what the character wears in the slot of `kind` (an empty slot is the
// kind's None record).
int32_t WornScore(const GameConfig& config, const Character& character, ItemType kind, ThemePool theme);

// The sum of the theme scores of the eleven worn records.
int32_t OutfitSum(const GameConfig& config, const Character& character, ThemePool theme);

// ceil((S / 5) * 2), computed in single precision as the game always has.
int32_t BaseStars(int32_t outfitSum);

}  // namespace game
