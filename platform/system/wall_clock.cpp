#include "platform/system/wall_clock.h"

#include <cmath>
#include <ctime>

namespace platform {

namespace {
// Floor division, so that times before 1970 keep a millisecond in 0..999.
LocalDateTime Split(int64_t milliseconds) {
  int64_t seconds = milliseconds / 1000;
  int64_t rest = milliseconds % 1000;
  if (rest < 0) {
    rest += 1000;
    --seconds;
  }
  return {seconds, static_cast<int>(rest)};
}
}  // namespace

SystemWallClock::SystemWallClock() { tzset(); }

LocalDateTime LocalDateTimeAt(int64_t utcSeconds, int64_t nanoseconds) {
  const std::time_t instant = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  localtime_r(&instant, &local);
  // tm_gmtoff is the zone's offset at that instant, summer time included.
  return Split((utcSeconds + local.tm_gmtoff) * 1000 + nanoseconds / 1000000);
}

LocalDateTime SystemWallClock::Now() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return LocalDateTimeAt(now.tv_sec, now.tv_nsec);
}

void ManualWallClock::Set(int64_t seconds, int millisecond) {
  milliseconds_.store(seconds * 1000 + millisecond);
}

void ManualWallClock::Advance(double seconds) {
  milliseconds_.fetch_add(std::llround(seconds * 1000.0));
}

LocalDateTime ManualWallClock::Now() const { return Split(milliseconds_.load()); }

}  // namespace platform
