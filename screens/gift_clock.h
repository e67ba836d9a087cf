#pragma once
// When the daily and online gifts are due, read from the profile's clock fields and "now"
// (TimeSupport's whole local seconds). Sums are taken in 64 bits, so a profile holding
// values near the ends of the int32 range never overflows.
#include <cstdint>
#include <optional>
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
// Which online gift is next, 0 to 9: onlineRwCount / 2 - 1; none once all ten are taken (or
// for a count no gift has).
std::optional<size_t> NextOnlineGift(const PlayerData& profile);

// When day `day` (0 to 6) opens: firstTimeLogin + 86400 x day.
int64_t DailyGiftOpens(const PlayerData& profile, int day);

// "hh:mm:ss": hours (two digits at least), minutes and seconds; 3725 -> "01:02:05". A
// negative time reads "00:00:00".
std::string HoursMinutesSeconds(int64_t seconds);

// "mm:ss": whole minutes (two digits at least, more past 99) and seconds; 307 -> "05:07",
// 4500 -> "75:00". A negative time reads "00:00".
std::string MinutesSeconds(int64_t seconds);

}  // namespace game::gift_clock
