#include "platform/wall_clock.h"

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

LocalDateTime SystemWallClock::Now() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm_gmtoff is the zone's offset at that instant, summer time included.
  const int64_t seconds = static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff;
  return {seconds, static_cast<int>(now.tv_nsec / 1000000)};
}

void ManualWallClock::Set(int64_t seconds, int millisecond) {
  milliseconds_.store(seconds * 1000 + millisecond);
}

void ManualWallClock::Advance(double seconds) {
  milliseconds_.fetch_add(std::llround(seconds * 1000.0));
}

LocalDateTime ManualWallClock::Now() const { return Split(milliseconds_.load()); }

}  // namespace platform
