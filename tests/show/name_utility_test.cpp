/*
 * Checks the shared name table and its in-place shuffle: the contents, repeatability under a seed,
 * an even spread of places, and what happens when no engine exists. Shuffle draws from the current
 * engine's generator, so the tests that need a real shuffle create an Engine and seed it first.
 * The table is static and outlives each test, so an order left behind is what the next test in the
 * process starts from.
 */
#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "show/enemy_manager.h"
#include "tests/support/log_capture.h"

namespace {

using game::NameUtility;

TEST(NameUtilityTest, TheTableHoldsTwentyFourDistinctNamesAndNeverThePlayers) {
  const std::set<std::string> names(NameUtility::NAME_LIST.begin(), NameUtility::NAME_LIST.end());
  EXPECT_EQ(names.size(), 24u);
  EXPECT_EQ(names.count("You"), 0u) << "\"You\" is the player's row on the leaderboard";
  for (const std::string& name : names) EXPECT_FALSE(name.empty());
}

TEST(NameUtilityTest, ShuffleReordersInPlaceWithTheGamesGenerator) {
  platform::Engine engine;
  const auto before = NameUtility::NAME_LIST;
  engine.random().Seed(12);
  NameUtility::Shuffle();
  const auto once = NameUtility::NAME_LIST;
  EXPECT_TRUE(std::is_permutation(once.begin(), once.end(), before.begin()));
  EXPECT_NE(once, before);

  // Both the seed and the starting order must be put back. The same draws applied to the already
  // shuffled table would permute it a second time and give another order.
  NameUtility::NAME_LIST = before;
  engine.random().Seed(12);
  NameUtility::Shuffle();
  EXPECT_EQ(NameUtility::NAME_LIST, once) << "the same seed gives the same order";
}

// Fisher-Yates gives every name every place equally often; the usual slips (drawing from
// [0, i) or from the whole table) keep names off their own place or favour some places.
TEST(NameUtilityTest, EveryNameReachesEveryPlaceAboutEquallyOften) {
  platform::Engine engine;
  engine.random().Seed(7);
  const auto start = NameUtility::NAME_LIST;
  constexpr int kShuffles = 4800;
  std::map<std::string, int> first, last;
  int stayed = 0;
  for (int n = 0; n < kShuffles; ++n) {
    NameUtility::NAME_LIST = start;
    NameUtility::Shuffle();
    ++first[NameUtility::NAME_LIST.front()];
    ++last[NameUtility::NAME_LIST.back()];
    stayed += NameUtility::NAME_LIST[5] == start[5] ? 1 : 0;
  }
  NameUtility::NAME_LIST = start;
  // 200 expected per name and place; a binomial spread of about 14.
  for (const std::string& name : start) {
    // 4800 shuffles over 24 names give the 200; the limits lie 60 to either side, a little over
    // four spreads. A name that never came first reads as 0 from the map and fails the lower
    // limit.
    EXPECT_GT(first[name], 140) << name;
    EXPECT_LT(first[name], 260) << name;
    EXPECT_GT(last[name], 140) << name;
    EXPECT_LT(last[name], 260) << name;
  }
  EXPECT_GT(stayed, 140);
  EXPECT_LT(stayed, 260);
}

TEST(NameUtilityTest, WithoutAnEngineTheOrderStaysAndOneLineSaysSo) {
  ASSERT_FALSE(platform::Engine::HasCurrent());
  testsupport::LogCapture logs;
  const auto before = NameUtility::NAME_LIST;
  NameUtility::Shuffle();
  EXPECT_EQ(NameUtility::NAME_LIST, before);
  EXPECT_EQ(logs.Count(platform::log::Level::Warning, "NameUtility"), 1);
}

}  // namespace
