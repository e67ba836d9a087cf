#include "core/time_support.h"

#include <ctime>
#include <limits>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using game::TimeSupport;

class TimeSupportTest : public testsupport::EngineFixture {};

TEST_F(TimeSupportTest, ReadsTheProvidedClock) {
  clock->Set(kStartSeconds, 321);
  EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), kStartSeconds);
  EXPECT_EQ(TimeSupport::GetDayCurrent(), kStartSeconds / 86400);
  EXPECT_EQ(TimeSupport::CurrentMillisecond(), 321);
  EXPECT_EQ(TimeSupport::CurrentDateTimeText(), "12/23/2026 07:30:00");
  clock->Advance(0.999);  // the fraction is dropped
  EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), kStartSeconds + 1);
  EXPECT_EQ(TimeSupport::CurrentMillisecond(), 320);
}

TEST_F(TimeSupportTest, DayChangesAtLocalMidnight) {
  const int64_t midnight = kStartSeconds - 7 * 3600 - 30 * 60;  // 12/23/2026 00:00:00
  clock->Set(midnight - 1);
  EXPECT_EQ(TimeSupport::CurrentDateTimeText(), "12/22/2026 23:59:59");
  const int32_t before = TimeSupport::GetDayCurrent();
  clock->Advance(1);
  EXPECT_EQ(TimeSupport::GetDayCurrent(), before + 1);
  EXPECT_EQ(TimeSupport::CurrentDateTimeText(), "12/23/2026 00:00:00");
}

TEST_F(TimeSupportTest, HeldAtTheEndsOfTheInt32Range) {
  clock->Set(int64_t{std::numeric_limits<int32_t>::max()} + 5000);
  EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), std::numeric_limits<int32_t>::max());
  clock->Set(int64_t{std::numeric_limits<int32_t>::min()} - 5000);
  EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), std::numeric_limits<int32_t>::min());
}

TEST(TimeSupportWithoutClock, FallsBackToTheSystemClock) {
  platform::Engine engine;  // no WallClock provided
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int64_t expected = static_cast<int64_t>(now) + local.tm_gmtoff;
  EXPECT_NEAR(TimeSupport::CurrentTimeInSecond(), expected, 2);
}

}  // namespace
