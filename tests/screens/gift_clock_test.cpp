// When the gifts are due, and the minutes-and-seconds the start screen shows.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "screens/gift_clock.h"

namespace {

using namespace game::gift_clock;

TEST(GiftClock, MinutesAndSecondsAreTwoDigitsAtLeast) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // Minutes are not carried into hours: 4500 s is 75 whole minutes, and 6000 s simply takes a
  // third digit. A negative time shows as zero, so a wait that has run out never displays a minus
  // sign.
  for (const Case c : {Case{307, "05:07"}, Case{4500, "75:00"}, Case{0, "00:00"}, Case{9, "00:09"},
                       Case{59, "00:59"}, Case{60, "01:00"}, Case{599, "09:59"}, Case{600, "10:00"},
                       Case{5999, "99:59"}, Case{6000, "100:00"}, Case{-1, "00:00"}, Case{-4500, "00:00"}})
    EXPECT_EQ(MinutesSeconds(c.seconds), c.text) << c.seconds;
}

TEST(GiftClock, TheDailyGiftOpensStrictlyAfterItsDay) {
  game::PlayerData p;
  p.firstTimeLogin = 1000000;
  p.dailyRwCount = 2;
  // The gift count sets the day: two claimed puts the next opening at 1000000 + 172800 = 1172800.
  // That very second is still too early; 1172801 is the first at which it is due.
  const int32_t opens = 1000000 + 2 * 86400;
  EXPECT_FALSE(DailyGiftDue(p, opens - 1));
  EXPECT_FALSE(DailyGiftDue(p, opens));
  EXPECT_TRUE(DailyGiftDue(p, opens + 1));
  EXPECT_EQ(DaysSinceFirstLogin(p, opens + 1), 2);
  // One second short of a full day still counts as day 0.
  EXPECT_EQ(DaysSinceFirstLogin(p, 1000000 + 86399), 0);
  EXPECT_EQ(DaysSinceFirstLogin(p, 1000000 - 86400), -1) << "a clock set back gives a day before the first";
}

TEST(GiftClock, TheOnlineWaitCountsDownToBelowZero) {
  game::PlayerData p;
  p.onlineRwTrack = 5000;
  p.onlineRwCount = 3;
  // Each count is worth 60 s, so 3 gives 180. At 5180 nothing is left yet the gift is not due; at
  // 5181 the rest is -1 and it is.
  EXPECT_EQ(OnlineGiftSecondsLeft(p, 5000), 180);
  EXPECT_FALSE(OnlineGiftDue(p, 5180));
  EXPECT_TRUE(OnlineGiftDue(p, 5181));
}

TEST(GiftClock, ProfileValuesAtTheEndsOfTheRangeDoNotOverflow) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  game::PlayerData p;
  p.firstTimeLogin = kMax;
  p.dailyRwCount = kMax;
  p.onlineRwTrack = kMax;
  p.onlineRwCount = kMax;
  // The opening time is about 86401 times kMax, which 32 bits cannot hold; a wrapped sum could
  // fall below the present and open the gift.
  EXPECT_FALSE(DailyGiftDue(p, kMax));
  // Widened before the multiplication, as 60 * kMax would overflow in int32_t.
  EXPECT_EQ(OnlineGiftSecondsLeft(p, 0), int64_t{kMax} + 60 * int64_t{kMax});
  p.firstTimeLogin = std::numeric_limits<int32_t>::min();
  // The span is 4294967295 s, twice what int32_t holds, and gives 49710 whole days.
  EXPECT_EQ(DaysSinceFirstLogin(p, kMax), (int64_t{kMax} - std::numeric_limits<int32_t>::min()) / 86400);
}

}  // namespace

namespace {

TEST(GiftClock, HoursMinutesAndSecondsAreTwoDigitsEach) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // 3725 s is 1 h, 2 min and 5 s. Hours run on past a day, so 360000 s reads 100, and negative
  // times show as zero.
  for (const Case c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3725, "01:02:05"}, Case{35999, "09:59:59"},
                       Case{36000, "10:00:00"}, Case{86399, "23:59:59"}, Case{360000, "100:00:00"},
                       Case{-5, "00:00:00"}})
    EXPECT_EQ(game::gift_clock::HoursMinutesSeconds(c.seconds), c.text) << c.seconds;
}

TEST(GiftClock, TheNextOnlineGiftIsOneOfTenAndNoneAfterThem) {
  game::PlayerData p;
  // Counts go up in twos from 2, so the index is count / 2 - 1: 2 gives gift 0 and 20 gives gift
  // 9.
  for (int32_t count = 2, gift = 0; count <= 20; count += 2, ++gift) {
    p.onlineRwCount = count;
    EXPECT_EQ(game::gift_clock::NextOnlineGift(p), static_cast<size_t>(gift)) << count;
  }
  // 22 is the first count past the tenth gift. Odd, zero and negative counts match no gift either,
  // and must yield nothing rather than an index outside the ten.
  for (int32_t count : {22, 24, 3, 0, -2, 1000}) {
    p.onlineRwCount = count;
    EXPECT_EQ(game::gift_clock::NextOnlineGift(p), std::nullopt) << count;
  }
}

}  // namespace
