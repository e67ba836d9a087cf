#include "platform/system/wall_clock.h"

#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"

namespace {

TEST(ManualWallClock, SetAndAdvance) {
  platform::ManualWallClock clock(1000, 250);
  EXPECT_EQ(clock.Now().secondsSince1970Local, 1000);
  EXPECT_EQ(clock.Now().millisecond, 250);
  clock.Advance(1.8);
  EXPECT_EQ(clock.Now().secondsSince1970Local, 1002);
  EXPECT_EQ(clock.Now().millisecond, 50);
  clock.Advance(-2.1);  // the clock set back
  EXPECT_EQ(clock.Now().secondsSince1970Local, 999);
  EXPECT_EQ(clock.Now().millisecond, 950);
  clock.Set(-1, 500);   // before 1970 the millisecond stays within the second
  EXPECT_EQ(clock.Now().secondsSince1970Local, -1);
  EXPECT_EQ(clock.Now().millisecond, 500);
  clock.Advance(-0.75);
  EXPECT_EQ(clock.Now().secondsSince1970Local, -2);
  EXPECT_EQ(clock.Now().millisecond, 750);
}

// Local seconds are UTC seconds plus the zone's offset at that instant, summer time included.
TEST(LocalDateTimeAt, AddsTheZonesOffsetAtThatInstant) {
  struct Case {
    const char* tz;
    int64_t utcSeconds;
    int64_t nanoseconds;
    int64_t localSeconds;
    int millisecond;
  };
  // 1798011000 is 2026-12-23 07:30:00 UTC; in 2026 summer time in the CET zone runs from
  // 1774746000 (March 29, 01:00 UTC) to 1792890000 (October 25, 01:00 UTC).
  const char* cet = "CET-1CEST,M3.5.0,M10.5.0/3";
  const Case cases[] = {
      {"UTC0", 1798011000, 123456789, 1798011000, 123},
      {"UTC0", 1798011000, 999999999, 1798011000, 999},
      {"XYZ-3", 1798011000, 0, 1798021800, 0},
      {"ABC+5:30", 1798011000, 500000000, 1797991200, 500},
      {cet, 1774745999, 0, 1774749599, 0},  // 01:59:59 winter time
      {cet, 1774746000, 0, 1774753200, 0},  // 03:00:00 summer time
      {cet, 1792889999, 0, 1792897199, 0},  // 02:59:59 summer time
      {cet, 1792890000, 0, 1792893600, 0},  // 02:00:00 winter time again
      {"UTC0", -1, 250000000, -1, 250},     // before 1970 the millisecond stays within the second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " at " + std::to_string(c.utcSeconds));
    testsupport::ScopedEnv tz("TZ", std::string(c.tz));
    tzset();
    const platform::LocalDateTime local = platform::LocalDateTimeAt(c.utcSeconds, c.nanoseconds);
    EXPECT_EQ(local.secondsSince1970Local, c.localSeconds);
    EXPECT_EQ(local.millisecond, c.millisecond);
  }
  tzset();
}

// The system clock reads the calendar clock once: whatever it returns lies between two
// readings of that same clock, shifted by the zone.
TEST(SystemWallClock, FollowsTheLocalZone) {
  const auto milliseconds = [](const timespec& t) { return int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1000000; };
  struct Case {
    const char* tz;
    int64_t offset;
  };
  for (const Case& c : {Case{"UTC0", 0}, Case{"XYZ-3", 3 * 3600}, Case{"ABC+5:30", -(5 * 3600 + 1800)}}) {
    testsupport::ScopedEnv tz("TZ", std::string(c.tz));
    tzset();
    platform::SystemWallClock clock;
    timespec before{};
    timespec after{};
    clock_gettime(CLOCK_REALTIME, &before);
    const platform::LocalDateTime now = clock.Now();
    clock_gettime(CLOCK_REALTIME, &after);
    const int64_t shown = now.secondsSince1970Local * 1000 + now.millisecond;
    EXPECT_GE(shown, milliseconds(before) + c.offset * 1000) << c.tz;
    EXPECT_LE(shown, milliseconds(after) + c.offset * 1000) << c.tz;
  }
  tzset();
}

}  // namespace
