#pragma once
// The player's whole progress: one record, saved as one JSON text under "PLAYER_DATA".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/style_data.h"

namespace game {

// Fields in this order are the keys, in this order, of the saved form. A default-made
// record is a new profile, except for `coin`, which DataManager sets.
struct PlayerData {
  int32_t coin = 0;                         // gold balance
  std::vector<int32_t> listItemOwned;       // itemIds owned, in the order bought
  std::vector<int32_t> listStyleOwned;      // styleIds owned, in the order gained
  std::vector<int32_t> listRemindNoti;      // reminder notifications already planned
  std::vector<int32_t> listDailyReceived;   // day indexes of claimed daily gifts
  bool isFirstPlay = true;                  // the first loading screen has not yet finished
  int32_t playTime = 0;                     // shows started
  int32_t dailyRwCount = 0;                 // daily gifts claimed (0 to 7)
  int32_t onlineRwCount = 2;                // the next online gift waits 60 x this many seconds
  int32_t firstTimeLogin = 0;               // current time at the end of the first loading screen
  int32_t onlineRwTrack = 0;                // start of the current online-gift wait
  int32_t onlineQuitTrack = 0;              // last time the app went to the background or closed
  int32_t starEarn = 0;                     // stars earned in all shows
  int32_t loginDay = 0;                     // last day the daily popup opened by itself
  std::string playerTitle = "BEGINNER";     // text of the last title claimed
  bool isDoneWearTuto = false;
  bool isDoneStyleTuto = false;
  StyleData curOutfit;                      // worn only when its type is OutfitPack
  StyleData curEffect;                      // worn only when its type is Effect
  bool isRated = false;

  bool HasOutfitPack() const { return curOutfit.type == StyleType::OutfitPack; }
  bool HasEffect() const { return curEffect.type == StyleType::Effect; }

  bool operator==(const PlayerData&) const = default;
};

// The saved form: compact JSON, keys in field order, nested styles in their field order.
// Invalid UTF-8 in a text is written as U+FFFD rather than failing the save.
std::string SerializePlayerData(const PlayerData& data);

// Reads a saved form. A missing key keeps the new-profile default of that field; unknown
// keys are ignored; null reads as the zero value of a text, a list or a style (empty, the
// all-zero record), never as absent. Text that is not JSON, a top level that is not an object, or a value of
// the wrong type (a text where a number belongs, 2.5 or 2^31 for an int32, a number in a
// list of ids ...) fails the whole record: nothing, with the reason in `error` if given.
// The text is read through the guarded JSON reader: a NUL byte anywhere, nesting past its
// limit or more than kJsonMaxBytes fail too, the reason naming the byte, never quoting it.
std::optional<PlayerData> ParsePlayerData(std::string_view text, std::string* error = nullptr);

}  // namespace game
