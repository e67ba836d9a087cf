/*
 * Checks how a clock reading becomes whole seconds, milliseconds, a day number and a date text.
 * The fixture's clock is set to exact moments, so the expected values are constants. The last test
 * runs without that clock and compares the result with two readings of the system clock taken
 * around it.
 */
#include "core/time_support.h"

#include <ctime>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

using game::TimeSupport;

class TimeSupportTest : public testsupport::EngineFixture {};

TEST_F(TimeSupportTest, ReadsTheProvidedClock) {
  clock->Set(kStartSeconds, 321);
  EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), 1798011000);
  EXPECT_EQ(TimeSupport::GetDayCurrent(), 20810);
  EXPECT_EQ(TimeSupport::CurrentMillisecond(), 321);
  EXPECT_EQ(TimeSupport::CurrentDateTimeText(), "12/23/2026 07:30:00");
  // 0.321 + 0.999 = 1.320, so the second rises by one and the millisecond part becomes 320.
  clock->Advance(0.999);  // the fraction is dropped
  EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), 1798011001);
  EXPECT_EQ(TimeSupport::CurrentMillisecond(), 320);
}

// Days are counted from 1970-01-01 and change at local midnight.
TEST_F(TimeSupportTest, CalendarTable) {
  // The day is the whole part of seconds / 86400: 86399 is still day 0, 86400 is day 1, and
  // 951782400 / 86400 is exactly 11016.
  struct Case {
    int64_t seconds;
    int32_t day;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "01/01/1970 00:00:00"},
      {86399, 0, "01/01/1970 23:59:59"},
      {86400, 1, "01/02/1970 00:00:00"},
      {951782399, 11015, "02/28/2000 23:59:59"},
      {951782400, 11016, "02/29/2000 00:00:00"},  // a leap day
      {1797983999, 20809, "12/22/2026 23:59:59"},
      {1797984000, 20810, "12/23/2026 00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    clock->Set(c.seconds);
    EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), c.seconds);
    EXPECT_EQ(TimeSupport::GetDayCurrent(), c.day);
    EXPECT_EQ(TimeSupport::CurrentDateTimeText(), c.text);
  }
}

TEST_F(TimeSupportTest, DayChangesAtLocalMidnight) {
  clock->Set(1797984000 - 1, 999);  // the last millisecond of 12/22/2026
  EXPECT_EQ(TimeSupport::CurrentDateTimeText(), "12/22/2026 23:59:59");
  EXPECT_EQ(TimeSupport::GetDayCurrent(), 20809);
  // One millisecond on .999 has to carry into the next second, which is also the next day: 20810 *
  // 86400 = 1797984000.
  clock->Advance(0.001);
  EXPECT_EQ(TimeSupport::GetDayCurrent(), 20810);
  EXPECT_EQ(TimeSupport::CurrentDateTimeText(), "12/23/2026 00:00:00");
}

TEST_F(TimeSupportTest, HeldAtTheEndsOfTheInt32Range) {
  // The sum is made in 64 bits because it would overflow in 32: 2147483647 + 5000 = 2147488647,
  // which is read back as 2147483647.
  clock->Set(int64_t{std::numeric_limits<int32_t>::max()} + 5000);
  EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), std::numeric_limits<int32_t>::max());
  clock->Set(int64_t{std::numeric_limits<int32_t>::min()} - 5000);
  EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), std::numeric_limits<int32_t>::min());
}

// Without a clock on the engine the system clock is read in the local zone: three hours
// ahead of UTC here, between two readings of the system clock.
TEST(TimeSupportWithoutClock, FallsBackToTheSystemClock) {
  platform::Engine engine;  // no WallClock provided
  {
    // POSIX zone strings count hours west of UTC, so -3 means three hours ahead, or 3 * 3600 =
    // 10800 seconds. tzset makes the C library take up the changed variable.
    testsupport::ScopedEnv tz("TZ", std::string("XYZ-3"));
    tzset();
    timespec before{};
    timespec after{};
    clock_gettime(CLOCK_REALTIME, &before);
    const int64_t seconds = TimeSupport::CurrentTimeInSecond();
    clock_gettime(CLOCK_REALTIME, &after);
    EXPECT_GE(seconds, before.tv_sec + 10800);
    EXPECT_LE(seconds, after.tv_sec + 10800);
  }
  // The variable is put back when the block ends; this second tzset makes the library follow, or
  // later tests would stay in the zone set above.
  tzset();
}

}  // namespace
