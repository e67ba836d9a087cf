#pragma once
// When the daily and online gifts are due, read from the profile's clock fields and "now"
// (TimeSupport's whole local seconds). Sums are taken in 64 bits, so a profile holding
// values near the ends of the int32 range never overflows.
#include <cstdint>
#include <string>

#include "profile/player_data.h"

namespace game::gift_clock {

inline constexpr int64_t kDaySeconds = 86400;
// Each online gift waits this many seconds per count of onlineRwCount.
inline constexpr int64_t kOnlineStepSeconds = 60;

// The next daily gift has opened: firstTimeLogin + 86400 x dailyRwCount < now.
bool DailyGiftDue(const PlayerData& profile, int32_t now);
// Whole days since firstTimeLogin (truncating; negative when the clock was set back).
int64_t DaysSinceFirstLogin(const PlayerData& profile, int32_t now);

// Seconds until the next online gift: onlineRwTrack + 60 x onlineRwCount - now. It is due
// once this is below zero.
int64_t OnlineGiftSecondsLeft(const PlayerData& profile, int32_t now);
bool OnlineGiftDue(const PlayerData& profile, int32_t now);

// "mm:ss": whole minutes (two digits at least, more past 99) and seconds; 307 -> "05:07",
// 4500 -> "75:00". A negative time reads "00:00".
std::string MinutesSeconds(int64_t seconds);

}  // namespace game::gift_clock
