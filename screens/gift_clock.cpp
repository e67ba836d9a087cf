/*
 * Computes gift times and formats durations as plain functions of their arguments: the caller
 * supplies "now", and the profile is only read.
 */
#include "screens/gift_clock.h"

namespace game::gift_clock {

// The comparison is strict: with firstTimeLogin 1000 and dailyRwCount 1 the gift is due from
// 87401, not at 87400.
bool DailyGiftDue(const PlayerData& profile, int32_t now) {
  return static_cast<int64_t>(profile.firstTimeLogin) + kDaySeconds * profile.dailyRwCount < now;
}

int64_t DaysSinceFirstLogin(const PlayerData& profile, int32_t now) {
  return (static_cast<int64_t>(now) - profile.firstTimeLogin) / kDaySeconds;
}

// With onlineRwTrack 1000 and a count of 2, 20 seconds are left at 1100, and the gift is due from
// 1121.
int64_t OnlineGiftSecondsLeft(const PlayerData& profile, int32_t now) {
  return static_cast<int64_t>(profile.onlineRwTrack) + kOnlineStepSeconds * profile.onlineRwCount - now;
}

bool OnlineGiftDue(const PlayerData& profile, int32_t now) { return OnlineGiftSecondsLeft(profile, now) < 0; }

std::optional<size_t> NextOnlineGift(const PlayerData& profile) {
  const int32_t count = profile.onlineRwCount;
  // Even counts from 2 to 20 map to gifts 0 to 9; the rest, odd ones included, have none.
  if (count < 2 || count > 20 || count % 2 != 0) return std::nullopt;
  return static_cast<size_t>(count / 2 - 1);
}

int64_t DailyGiftOpens(const PlayerData& profile, int day) {
  return static_cast<int64_t>(profile.firstTimeLogin) + kDaySeconds * day;
}

namespace {
// Two digits at least.
std::string Padded(int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

std::string HoursMinutesSeconds(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const int64_t hours = seconds / 3600;
  const int64_t minutes = (seconds - 3600 * hours) / 60;
  return Padded(hours) + ":" + Padded(minutes) + ":" + Padded(seconds % 60);
}

std::string MinutesSeconds(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const int64_t minutes = seconds / 60;
  const int64_t rest = seconds - 60 * minutes;
  // Below 600 seconds the minutes have a single digit and need the leading zero.
  std::string text = seconds < 600 ? "0" : "";
  text += std::to_string(minutes);
  text += rest < 10 ? ":0" : ":";
  text += std::to_string(rest);
  return text;
}

}  // namespace game::gift_clock
