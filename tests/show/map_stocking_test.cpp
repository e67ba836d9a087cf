// The built map stocked by the map manager from the shipped catalogs: every theme fills every
// shelf the filling table names, puts the records where it means to, and lights the circles.
#include <gtest/gtest.h>

#include "catalog/content_rules.h"
#include "platform/assets/assets.h"
#include "show/map_builder.h"
#include "show/shelf.h"
#include "tests/support/shipped_map.h"
#include "tests/support/show_fixture.h"

namespace {

class MapStockingTest : public testsupport::ShowFixture, public ::testing::WithParamInterface<game::ThemePool> {
 protected:
  MapStockingTest() {
    EXPECT_TRUE(game::BuildMap(engine, testsupport::ShippedMapLayout(), build, {map, nullptr}));
  }

  game::MapBuild build;
};

TEST_P(MapStockingTest, EveryShelfTheTableFillsGetsARecord) {
  Theme(GetParam());
  map->StartSetup();
  ASSERT_TRUE(engine.RunUntil([&] { return !map->setupRunning(); }, 60 * 30));
  map->CheckAllCircle();
  for (size_t g = 0; g < game::content::kShelfGroups.size(); ++g) {
    const auto& group = game::content::kShelfGroups[g];
    SCOPED_TRACE(std::string(group.shelfList));
    const auto& shelves = build.shelves[g];
    for (int i = 0; i < group.count; ++i) {
      const game::Shelf* shelf = shelves[static_cast<size_t>(i)];
      ASSERT_TRUE(shelf->stocked()) << "shelf " << i;
      // The record's display hangs on the shelf, and the circle is there to stand on.
      EXPECT_EQ(shelf->itemHold->childCount(), 1u) << "shelf " << i;
      EXPECT_TRUE(shelf->steppingStone->activeSelf()) << "shelf " << i;
      EXPECT_EQ(shelf->backupCircle->material, shelf->isPinkCir() ? shelf->pinkCircle : shelf->whiteCircle);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, MapStockingTest,
                         ::testing::Values(game::ThemePool::Modern, game::ThemePool::School, game::ThemePool::Universe,
                                           game::ThemePool::Ancient, game::ThemePool::Summer, game::ThemePool::Sport,
                                           game::ThemePool::Holiday, game::ThemePool::Beach),
                         [](const ::testing::TestParamInfo<game::ThemePool>& info) {
                           return std::string(game::EnumName(info.param));
                         });

}  // namespace
