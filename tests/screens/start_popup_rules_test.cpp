// When the start screen asks for the suggestion and the rating popups.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "screens/start_popup_rules.h"

namespace {

// The ends of the 32-bit range, where a careless sum or remainder would overflow.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(SuggestPopup, FromTheFourthShowEveryIntervalShows) {
  struct Case {
    int32_t playTime, interval;
    bool enabled, due;
  };
  // Due when the popup is enabled, playTime is at least 4 and the interval divides it: 10 every 5
  // is due, 6 every 5 is not. A zero interval is never due and must not be divided by. A negative
  // one counts like its positive twin, so 12 every -4 is due.
  for (const Case c : {Case{3, 1, true, false}, Case{4, 1, true, true}, Case{5, 5, true, true},
                       Case{6, 5, true, false}, Case{10, 5, true, true}, Case{10, 5, false, false},
                       Case{10, 0, true, false}, Case{4, -1, true, true}, Case{7, -1, true, true},
                       Case{3, -1, true, false}, Case{12, -4, true, true}, Case{kMax, -1, true, true},
                       Case{kMax, kMin, true, false}, Case{kMax, kMax, true, true}, Case{0, 0, true, false}})
    EXPECT_EQ(game::SuggestPopupDue(c.playTime, c.interval, c.enabled), c.due)
        << c.playTime << " every " << c.interval << (c.enabled ? "" : " (off)");
}

TEST(RatingPopup, WithLevelShowRateTenEveryFifthShowFromTheFourth) {
  // The popup is due when playTime - 10 + 1 is a multiple of 5: 4 gives -5 and 9 gives 0, while 5
  // gives -4.
  for (int32_t playTime = 0; playTime <= 30; ++playTime)
    EXPECT_EQ(game::RatingPopupDue(playTime, 10, true), playTime % 5 == 4) << playTime;
  EXPECT_FALSE(game::RatingPopupDue(4, 10, false));
}

TEST(RatingPopup, ZeroAndNegativeMultiplesCountWithoutOverflow) {
  struct Case {
    int32_t playTime, levelShowRate;
    bool due;
  };
  // The sum has to be wider than 32 bits. Wrapped, kMax with kMin would give 0 and wrongly be due,
  // and kMin with kMax - 4 would give 6 and wrongly not be.
  for (const Case c : {Case{0, 1, true}, Case{0, 6, true}, Case{0, 3, false}, Case{2, 3, true},
                       Case{0, -4, true}, Case{1, -4, false},
                       // 2^31 - 1 + 2^31 + 1 = 2^32, which leaves 1 divided by 5.
                       Case{kMax, kMin, false},
                       // -2^31 - (2^31 - 1) + 1 = -2^32 + 2, which leaves -4.
                       Case{kMin, kMax, false},
                       // -2^32 + 6 = -5 x 858993458.
                       Case{kMin, kMax - 4, true}})
    EXPECT_EQ(game::RatingPopupDue(c.playTime, c.levelShowRate, true), c.due)
        << c.playTime << " rate " << c.levelShowRate;
}

}  // namespace
