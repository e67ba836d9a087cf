/*
 * Reads the local time from the engine's clock, or the system's, and turns it into a 32-bit second
 * count, a day number, a millisecond or a printable text. Each call reads the clock afresh, so two
 * calls in a row may fall in different seconds.
 */
#include "core/time_support.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/system/wall_clock.h"

namespace game {
namespace {

platform::LocalDateTime Now() {
  if (platform::Engine::HasCurrent()) {
    if (const platform::WallClock* clock = platform::engine().Get<platform::WallClock>())
      return clock->Now();
  }
  static const platform::SystemWallClock system;
  return system.Now();
}

}  // namespace

int32_t TimeSupport::CurrentTimeInSecond() {
  const int64_t seconds = Now().secondsSince1970Local;
  // Clamped while still 64-bit, since narrowing first would lose the high bits: 2147483648 is held
  // at 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Integer division, so from 1970 on the number steps at local midnight: 86399 gives 0, 86400 gives
// 1.
int32_t TimeSupport::GetDayCurrent() { return CurrentTimeInSecond() / 86400; }

int TimeSupport::CurrentMillisecond() { return Now().millisecond; }

std::string TimeSupport::CurrentDateTimeText() {
  // The seconds are already local, so the calendar is read without a zone.
  const std::time_t seconds = static_cast<std::time_t>(Now().secondsSince1970Local);
  std::tm calendar{};
  gmtime_r(&seconds, &calendar);
  char text[48];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", calendar.tm_mon + 1,
                calendar.tm_mday, calendar.tm_year + 1900, calendar.tm_hour, calendar.tm_min,
                calendar.tm_sec);
  return text;
}

}  // namespace game
