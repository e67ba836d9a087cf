/*
 * Works out gift times from the profile and a given time, changing neither.
 */
#include "screens/gift_clock.h"

namespace game::gift_clock {

bool DailyGiftDue(const PlayerData& profile, int32_t now) {
  return static_cast<int64_t>(profile.firstTimeLogin) + kDaySeconds * profile.dailyRwCount < now;
}

// A clock set back by less than a day still gives 0, as -86399 / 86400 truncates to 0.
int64_t DaysSinceFirstLogin(const PlayerData& profile, int32_t now) {
  return (static_cast<int64_t>(now) - profile.firstTimeLogin) / kDaySeconds;
}

int64_t OnlineGiftSecondsLeft(const PlayerData& profile, int32_t now) {
  return static_cast<int64_t>(profile.onlineRwTrack) + kOnlineStepSeconds * profile.onlineRwCount - now;
}

bool OnlineGiftDue(const PlayerData& profile, int32_t now) { return OnlineGiftSecondsLeft(profile, now) < 0; }

// Under 600 s the minutes are a single digit and need the leading zero: 65 joins "0", "1", ":0"
// and "5" into "01:05".
std::string MinutesSeconds(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const int64_t minutes = seconds / 60;
  const int64_t rest = seconds - 60 * minutes;
  std::string text = seconds < 600 ? "0" : "";
  text += std::to_string(minutes);
  text += rest < 10 ? ":0" : ":";
  text += std::to_string(rest);
  return text;
}

}  // namespace game::gift_clock
