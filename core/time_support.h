#pragma once
// The game's clock for time stamps: whole seconds since 1970-01-01 00:00 of the local
// clock, as a 32-bit number, the form the profile keeps. It reads the WallClock the engine
// was given, else the system clock.
#include <cstdint>
#include <string>

namespace game {

class TimeSupport {
 public:
  // The local date and time now minus 1970-01-01 00:00 local, fraction dropped. Held at
  // the ends of the int32 range rather than wrapping past them (in the year 2038).
  static int32_t CurrentTimeInSecond();
  // CurrentTimeInSecond() / 86400.
  static int32_t GetDayCurrent();
  static int CurrentMillisecond();             // 0..999 of the local time now
  static std::string CurrentDateTimeText();    // local date and time, e.g. "12/23/2026 07:30:00"
};

}  // namespace game
