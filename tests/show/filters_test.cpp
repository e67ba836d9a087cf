// Choosing the records of each shelf group for a theme.
#include <algorithm>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "catalog/game_config.h"
#include "tests/support/log_capture.h"
#include "tests/support/show_fixture.h"

namespace {

using game::Currency;
using game::ThemePool;

// Runs the shelf filters of `map` and holds their results against rules worked out here from the
// catalogs. A test sets the theme, edits scores or currencies in the catalog where it needs to,
// seeds the engine's random source if many draws matter, and then calls a filter. The filters hand
// back pointers into the catalog's own list, so identity and order are tested by comparing
// addresses. The first test sweeps the whole table of groups through CheckGroup; the later ones
// shape a catalog to pin down one rule.
class FiltersTest : public testsupport::ShowFixture {};

// One filter, its catalog and its rules from the filling table.
struct Group {
  const char* name;
  // The upper limit on the result, so it has to equal the number passed to the filter in the same
  // row.
  int count;
  int typeGroup;  // 0: the whole catalog
  bool freeFirst;
};

// Works out the expected first record from the catalog itself instead of asking the filter.
// `chosen` must point into `catalog`, and `owned` must be the list the filter read, or the Event
// test judges by other data.
template <class T>
void CheckGroup(const Group& g, const std::vector<const game::RecordOf<T>*>& chosen, const game::CatalogOf<T>& catalog,
                ThemePool theme, const std::vector<int32_t>& owned) {
  SCOPED_TRACE(g.name);
  const auto& list = game::KindTraits<T>::List(catalog);
  // Only an upper limit: a theme with fewer passing records than shelves gives a shorter list.
  EXPECT_LE(chosen.size(), static_cast<size_t>(g.count));
  std::set<const void*> seen;
  for (const auto* r : chosen) {
    EXPECT_TRUE(seen.insert(r).second) << "a record twice";
    EXPECT_NE(r, &list[0]) << "the None record is never on a shelf";
    EXPECT_GT(r->ScoreOf(theme), 0);
    if (r->currency == Currency::Event)
      EXPECT_NE(std::find(owned.begin(), owned.end(), r->itemId), owned.end()) << "an Event item not owned";
    // `if constexpr` drops this test for the other kinds, whose type enums need not have a Hair2.
    if constexpr (std::is_same_v<T, game::HairType>) EXPECT_NE(r->type, game::HairType::Hair2);
    if (g.typeGroup != 0) EXPECT_EQ(r->typeGroupValue(), g.typeGroup);
  }
  // The first free record that passes, in catalog order, is on the first shelf.
  const game::RecordOf<T>* firstFree = nullptr;
  // Starts at 1 to pass over the None record. Without freeFirst the loop does not run, firstFree
  // stays null, and the whole result is then held to catalog order.
  for (size_t i = 1; i < list.size() && g.freeFirst && !firstFree; ++i) {
    const auto& r = list[i];
    const bool available = r.currency != Currency::Event ||
                           std::find(owned.begin(), owned.end(), r.itemId) != owned.end();
    const bool hair2 = [&] {
      if constexpr (std::is_same_v<T, game::HairType>) return r.type == game::HairType::Hair2;
      return false;
    }();
    if (available && !hair2 && r.ScoreOf(theme) > 0 && (g.typeGroup == 0 || r.typeGroupValue() == g.typeGroup) &&
        r.currency == Currency::FREE)
      firstFree = &r;
  }
  // A free record pulled to the front may come from further down the catalog than its neighbour,
  // so the order loop below then leaves out the first pair. With indices 20, 3, 7 only 3 before 7
  // is tested.
  if (firstFree) {
    // front() on an empty vector is undefined, so a failure leaves CheckGroup here; the calling
    // test still goes on to its next group.
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.front(), firstFree);
  }
  // The rest keep catalog order.
  for (size_t i = (firstFree ? 2 : 1); i < chosen.size(); ++i) EXPECT_LT(chosen[i - 1], chosen[i]);
}

TEST_F(FiltersTest, EveryGroupForEveryThemeAndManySeedsFollowsTheTable) {
  const std::vector<int32_t>& owned = data->playerData.listItemOwned;
  for (int t = 0; t < game::kThemeCount; ++t) {
    const auto theme = static_cast<ThemePool>(t);
    SCOPED_TRACE(std::string(game::EnumName(theme)));
    Theme(theme);
    // Reseeding before the fourteen groups makes a failure repeatable, since the draws of one seed
    // do not depend on the seeds before it.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      engine.random().Seed(seed);
      CheckGroup<game::SkirtType>({"skirt", 12, 0, true}, map->FilterSkirt(12), *config->scriptableSkirt, theme, owned);
      CheckGroup<game::ShoeType>({"shoe", 8, 0, true}, map->FilterShoe(8), *config->scriptableShoe, theme, owned);
      CheckGroup<game::ShirtType>({"shirt", 11, 0, true}, map->FilterShirt(11), *config->scriptableShirt, theme, owned);
      // Headphone, mu and no share the hat catalog and are told apart by type groups 1, 2 and 3;
      // necklace and scarf split the neck catalog the same way.
      CheckGroup<game::HatType>({"headphone", 5, 1, true}, map->FilterHeadphone(5), *config->scriptableHat, theme, owned);
      CheckGroup<game::HatType>({"mu", 6, 2, true}, map->FilterMu(6), *config->scriptableHat, theme, owned);
      CheckGroup<game::HatType>({"no", 5, 3, true}, map->FilterNo(5), *config->scriptableHat, theme, owned);
      // Hair and wing are the two groups with no promise of a free record in front.
      CheckGroup<game::HairType>({"hair", 11, 0, false}, map->FilterHair(11), *config->scriptableHair, theme, owned);
      CheckGroup<game::EmotionType>({"emotion", 10, 0, true}, map->FilterEmotion(10), *config->scriptableEmotion,
                                    theme, owned);
      CheckGroup<game::FullDressType>({"dress", 16, 0, true}, map->FilterDress(16), *config->scriptableFullDress,
                                      theme, owned);
      CheckGroup<game::BagType>({"bag", 9, 0, true}, map->FilterBag(9), *config->scriptableBag, theme, owned);
      CheckGroup<game::WingType>({"wing", 5, 0, false}, map->FilterWing(5), *config->scriptableWing, theme, owned);
      CheckGroup<game::GlassType>({"glass", 8, 0, true}, map->FilterGlass(8), *config->scriptableGlass, theme, owned);
      CheckGroup<game::NeckType>({"necklace", 5, 1, true}, map->FilterNecklace(5), *config->scriptableNeck, theme,
                                 owned);
      CheckGroup<game::NeckType>({"scarf", 5, 2, true}, map->FilterScarf(5), *config->scriptableNeck, theme, owned);
    }
  }
}

// A catalog of 31 skirts where every one passes and only index 20 is free.
void OnlyFreeSkirtAt20(game::ScriptableSkirt& catalog, ThemePool theme) {
  auto& list = catalog.listSkirt;
  ASSERT_GE(list.size(), 31u);
  // The assertion above means this can only shrink the list, leaving the None record and 30 real
  // ones without adding default-made records.
  list.resize(31);
  for (size_t i = 1; i < list.size(); ++i) {
    list[i].currency = i == 20 ? Currency::FREE : Currency::COIN;
    list[i].mappingDict[theme] = 4;
  }
}

TEST_F(FiltersTest, TheOnlyFreeSkirtAlwaysReachesTheFirstShelf) {
  Theme(ThemePool::School);
  OnlyFreeSkirtAt20(*config->scriptableSkirt, ThemePool::School);
  // Taken after the list was cut to size; a later change that reallocates the list would leave
  // this pointer dangling.
  const auto* free = &config->scriptableSkirt->listSkirt[20];
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    engine.random().Seed(seed);
    auto chosen = map->FilterSkirt(12);
    // 30 records pass for 12 shelves, so the result is full and 18 must be dropped, which gives
    // the free one a real chance of being lost.
    ASSERT_EQ(chosen.size(), 12u);
    EXPECT_EQ(chosen.front(), free);
  }
}

TEST_F(FiltersTest, AnyHairMayBeTrimmedTheFirstIncludedAndHair2NeverComes) {
  Theme(ThemePool::Modern);
  auto& list = config->scriptableHair->listHair;
  // With each real hair scoring above 0, only the Hair2 and Event rules can keep one out before
  // the trim.
  for (size_t i = 1; i < list.size(); ++i) list[i].mappingDict[ThemePool::Modern] = 2;
  const game::HairData* first = nullptr;
  // Event hairs are passed over because one that is not owned would be missing for that reason and
  // not because of the trim.
  for (size_t i = 1; i < list.size() && !first; ++i)
    if (list[i].type != game::HairType::Hair2 && list[i].currency != Currency::Event) first = &list[i];
  ASSERT_NE(first, nullptr);
  int firstMissing = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    engine.random().Seed(seed);
    auto chosen = map->FilterHair(11);
    EXPECT_EQ(chosen.size(), 11u);
    for (const auto* r : chosen) EXPECT_NE(r->type, game::HairType::Hair2);
    // The comparison adds 1 for a seed whose result lacks the first hair and 0 otherwise.
    firstMissing += std::find(chosen.begin(), chosen.end(), first) == chosen.end();
  }
  // One miss in 60 seeds is enough, so the test does not depend on which seed drops it.
  EXPECT_GT(firstMissing, 0) << "with trim from 0, the first hair can go too";
}

TEST_F(FiltersTest, AnEventItemIsOfferedOnlyOnceOwnedAndThenLikeAnyOther) {
  Theme(ThemePool::Holiday);
  auto& list = config->scriptableBag->listBag;
  game::BagData* gift = nullptr;
  // There is no break, so `gift` ends as the last Event bag in the list.
  for (auto& r : list)
    if (r.currency == Currency::Event) gift = &r;
  ASSERT_NE(gift, nullptr) << "the shipped catalog has gift bags";
  gift->mappingDict[ThemePool::Holiday] = 5;
  auto offered = [&] {
    // The large count keeps the random trim out of the answer; a catalog with more than 100
    // passing bags could lose the gift by chance.
    auto chosen = map->FilterBag(100);
    return std::find(chosen.begin(), chosen.end(), gift) != chosen.end();
  };
  // The gift already scores 5 here, so ownership alone keeps it out.
  EXPECT_FALSE(offered());
  data->playerData.listItemOwned.push_back(gift->itemId);
  EXPECT_TRUE(offered());
  gift->mappingDict[ThemePool::Holiday] = 0;
  EXPECT_FALSE(offered()) << "owned but scoring 0 for the theme";
}

TEST_F(FiltersTest, AFreeRecordScoringZeroIsNeverOnAShelf) {
  Theme(ThemePool::Sport);
  auto& list = config->scriptableShoe->listShoe;
  for (size_t i = 1; i < list.size(); ++i) {
    list[i].currency = Currency::FREE;
    // Odd indices score 0 and even ones 3. The first free record, index 1, therefore fails, and a
    // filter that put it in front without looking at its score would be caught.
    list[i].mappingDict[ThemePool::Sport] = i % 2 ? 0 : 3;
  }
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    engine.random().Seed(seed);
    for (const auto* r : map->FilterShoe(8)) EXPECT_GT(r->ScoreOf(ThemePool::Sport), 0);
  }
}

TEST_F(FiltersTest, TheSkirtFilterLogsWhereItsFreeRecordCameFrom) {
  Theme(ThemePool::School);
  OnlyFreeSkirtAt20(*config->scriptableSkirt, ThemePool::School);
  // Must exist before the filter runs, or its line is not captured.
  testsupport::LogCapture logs;
  map->FilterSkirt(12);
  // The text is matched exactly: two spaces follow the index, and the theme name comes straight
  // after the type name with no space.
  const std::string expected = "skirttt: 20  " +
                               std::string(game::EnumName(config->scriptableSkirt->listSkirt[20].type)) + "School";
  EXPECT_TRUE(logs.Contains(expected)) << expected;
}

}  // namespace
