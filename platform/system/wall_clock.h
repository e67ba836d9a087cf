#pragma once
// The device's calendar clock, in local time. Game time (engine.h) is for delays; this is
// for time stamps that must survive a restart (gift waits, ad capping).
#include <atomic>
#include <cstdint>

namespace platform {

// The local date and time now, counted as if the local calendar were UTC: seconds since
// 1970-01-01 00:00 local time, and the millisecond within the second.
struct LocalDateTime {
  int64_t secondsSince1970Local;
  int millisecond;
};

// The local date and time at an instant of the system's calendar clock (seconds and
// nanoseconds since 1970-01-01 00:00 UTC), in the zone the process is set to.
LocalDateTime LocalDateTimeAt(int64_t utcSeconds, int64_t nanoseconds);

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalDateTime Now() const = 0;
};

// The system clock in the local time zone (TZ, else the system's zone).
class SystemWallClock : public WallClock {
 public:
  SystemWallClock();
  LocalDateTime Now() const override;
};

// A clock that tests move by hand. Safe to read from any thread.
class ManualWallClock : public WallClock {
 public:
  ManualWallClock() = default;
  explicit ManualWallClock(int64_t seconds, int millisecond = 0) { Set(seconds, millisecond); }
  void Set(int64_t seconds, int millisecond = 0);
  // May be negative (the player set the clock back); rounded to whole milliseconds.
  void Advance(double seconds);
  LocalDateTime Now() const override;

 private:
  std::atomic<int64_t> milliseconds_{0};
};

}  // namespace platform
