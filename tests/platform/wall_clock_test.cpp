/*
 * Checks a clock set by hand and the one that reads the system. The first must carry fractions of
 * a second both ways while its millisecond stays within 0 to 999; the second must give UTC seconds
 * shifted by the zone in TZ.
 */
#include "platform/wall_clock.h"

#include <ctime>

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
  // -1 s and 500 ms is -0.5 s; less 0.75 that is -1.25, held as -2 s plus 750 ms.
  EXPECT_EQ(clock.Now().secondsSince1970Local, -2);
  EXPECT_EQ(clock.Now().millisecond, 750);
}

// Local seconds are UTC seconds plus the zone's offset.
TEST(SystemWallClock, FollowsTheLocalZone) {
  struct Case {
    const char* tz;
    int64_t offset;
  };
  // POSIX zone strings count westwards, so "XYZ-3" lies three hours ahead of UTC.
  for (const Case& c : {Case{"UTC0", 0}, Case{"XYZ-3", 3 * 3600}, Case{"ABC+5:30", -(5 * 3600 + 1800)}}) {
    testsupport::ScopedEnv tz("TZ", std::string(c.tz));
    tzset();
    platform::SystemWallClock clock;
    const int64_t before = std::time(nullptr);
    const platform::LocalDateTime now = clock.Now();
    const int64_t after = std::time(nullptr);
    EXPECT_GE(now.secondsSince1970Local, before + c.offset) << c.tz;
    EXPECT_LE(now.secondsSince1970Local, after + c.offset) << c.tz;
    EXPECT_GE(now.millisecond, 0);
    EXPECT_LE(now.millisecond, 999);
  }
  // The last ScopedEnv is gone by now, so TZ is read again.
  tzset();
}

}  // namespace
