// The map manager on the shipped map: stocking, the circles, stopping the shopping and the
// stage.
#include <gtest/gtest.h>

#include "platform/assets/assets.h"
#include "platform/engine/render_settings.h"
#include "show/map_builder.h"
#include "show/map_layout.h"
#include "tests/support/log_capture.h"
#include "tests/support/player_show_fixture.h"
#include "tests/support/shipped_map.h"

namespace {

using game::ThemePool;

class MapManagerTest : public testsupport::PlayerShowFixture {
 protected:
  // Builds the shipped map into the fixture's engine and steps one frame of a sixtieth of a second
  // before any test body runs.
  MapManagerTest() {
    game::BuildMap(engine, testsupport::ShippedMapLayout(), build, {map, nullptr});
    engine.Step(1.0 / 60);
  }

  // Stocking goes on over several frames after StartSetup, so this runs the engine until it ends.
  // False means it was still running at the limit, and callers assert on the result before looking
  // at shelves.
  bool Stock(ThemePool theme) {
    Theme(theme);
    map->StartSetup();
    return RunUntil([&] { return !map->setupRunning(); }, 30.0);
  }

  game::MapBuild build;
};

TEST_F(MapManagerTest, TwoStagesInARowShowTheClassroomThenTheBeachAndAThirdTheClassroomAgain) {
  // A backdrop not loaded yet is skipped, yet the alternation goes on.
  map->StopShopping();
  // The stage opens about a second after the stop; 65 frames pass the 60 of that second with a few
  // to spare.
  engine.RunFrames(65);
  EXPECT_EQ(map->zoneCount, 1);
  EXPECT_FALSE(map->shopZone->activeSelf());
  EXPECT_TRUE(map->stageZone->activeSelf());
  platform::SceneObject* classroom = engine.CreateObject("Classroom", map->stageZone.get());
  platform::SceneObject* beach = engine.CreateObject("Beach", map->stageZone.get());
  map->classRoom = classroom;
  map->beach = beach;
  // Each pair is classroom, then beach. The stop above, made with neither backdrop set, already
  // used the classroom's turn, so the first stop counted here shows the beach.
  const bool expectations[][2] = {{false, true}, {true, false}, {false, true}};
  for (const auto& e : expectations) {
    map->StopShopping();
    engine.RunFrames(65);
    EXPECT_EQ(classroom->activeSelf(), e[0]);
    EXPECT_EQ(beach->activeSelf(), e[1]);
  }
}

TEST_F(MapManagerTest, StoppingTheFirstShowsShoppingLogsCheckpointNineBeforeThePodiumEvent) {
  data->playerData.playTime = 1;
  map->StopShopping();
  // Read before any frame is run: both events must be logged by the StopShopping call itself.
  const auto names = EventNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "checkpoint_09");
  EXPECT_EQ(names[1], "level_podium");
  // 58 frames fall just short of the second, and the 4 below bring the total to 62, just past it.
  engine.RunFrames(58);
  EXPECT_EQ(ui->Count("open CanvasRatePerformance"), 0) << "the stage waits its second";
  engine.RunFrames(4);
  EXPECT_EQ(ui->Count("open CanvasRatePerformance"), 1);
  EXPECT_EQ(ui->Count("close CanvasGameplay"), 1);
  EXPECT_EQ(ui->Count("joysticks off"), 1);
  data->playerData.playTime = 2;
  map->StopShopping();
  // The log keeps growing: two events from the first show and one more from this one.
  EXPECT_EQ(EventNames().size(), 3u) << "later shows log only the podium event";
}

TEST_F(MapManagerTest, ACatalogsNoneRecordIsNeverStockedWhateverItScores) {
  // Every shipped None scores 0 and would be left out anyway; one that scores, and is free,
  // shows whether the stocking skips the empty slot's record.
  game::ForEachKind([&](auto tag) {
    using T = typename decltype(tag)::Type;
    // A reference into the fixture's own catalog, so the edits below are what the stocking will
    // read. A failed ASSERT here leaves only the lambda, and the remaining kinds are still
    // visited.
    auto& list = game::KindTraits<T>::List(*config->CatalogField<T>());
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(list[0].type, T::None);
    for (int theme = 0; theme < game::kThemeCount; ++theme) list[0].mappingDict[static_cast<ThemePool>(theme)] = 9;
    list[0].currency = game::Currency::FREE;
  });
  // Has to exist before the stocking starts, or the lines searched for at the end would be missed.
  testsupport::LogCapture logs;
  ASSERT_TRUE(Stock(ThemePool::Modern));
  int stocked = 0;
  for (const auto& group : build.shelves)
    for (const game::Shelf* shelf : group) {
      // An unstocked shelf is passed over before its itemTemplate is dereferenced.
      if (!shelf->stocked()) continue;
      ++stocked;
      const game::Item& item = *shelf->itemTemplate;
      game::VisitKind(item.itemType, [&](auto tag) {
        using T = typename decltype(tag)::Type;
        EXPECT_NE(item.TypeOf<T>(), T::None) << shelf->gameObject().name;
      });
    }
  // Without this a map that stocked nothing would pass, since the loop would check no shelf.
  EXPECT_GT(stocked, 100);
  EXPECT_FALSE(logs.Contains("never arrived"));
}

TEST_F(MapManagerTest, ANewStockingReplacesOneStillRunningSoNoShelfKeepsTheOldTheme) {
  Theme(ThemePool::Beach);
  map->StartSetup();
  // Two frames put the Beach stocking under way without finishing it; the next line fails the test
  // if it has already ended, as nothing would be left to replace.
  engine.RunFrames(2);
  ASSERT_TRUE(map->setupRunning());
  ASSERT_TRUE(Stock(ThemePool::School));
  // Every stocked shelf scores under the new theme, as its circle shows.
  for (auto* list : map->ListsOf(game::ItemType::Shirt))
    for (auto& shelf : *list)
      if (shelf->stocked()) {
        EXPECT_GT(game::Shelf::GetItemPoint(*shelf->itemTemplate) + 0, 0);
      }
  // Skirts are looked up in the catalog under School by name of the theme, so a skirt left from
  // Beach that scores nothing for School is caught.
  for (auto& shelf : map->skirtShelfList)
    if (shelf->stocked()) EXPECT_GT(config->GetData(shelf->itemTemplate->skirtType)->ScoreOf(ThemePool::School), 0);
}

TEST_F(MapManagerTest, StockingTakesOnTheThemesColoursAndLightAndDropsTheLastThemes) {
  game::ThemeData universe;
  universe.theme = game::ThemePool::Universe;
  universe.tints = {{"ThemedWall", {0.3f, 0.25f, 0.55f, 0.85f}}, {"ThemedFloor", {0.4f, 0.4f, 0.6f, 0.7f}}};
  universe.light = {0.86f, 0.85f, 1.0f, 1.0f};
  game::ThemeData sport;
  sport.theme = game::ThemePool::Sport;
  sport.tints = {{"ThemedWall", {0.56f, 0.82f, 0.62f, 0.8f}}};
  // A reference, so the checks after each StartSetup see the current look. No frame is run in
  // between: colours and light must change within the call.
  const platform::RenderSettings& look = platform::RenderSettings::Of(engine);

  map->currentTheme = universe;
  map->StartSetup();
  EXPECT_EQ(look.materialTints(), universe.tints);
  EXPECT_EQ(look.ambientTint, universe.light);
  // The floor keeps the file's own colour again in a theme that leaves it alone.
  map->currentTheme = sport;
  // Sport names one tint and no light. The tints are compared whole, so a ThemedFloor left from
  // Universe would fail, and the ambient tint must return to 1 in all four parts.
  map->StartSetup();
  EXPECT_EQ(look.materialTints(), sport.tints);
  EXPECT_EQ(look.ambientTint, glm::vec4(1.0f));
}

TEST_F(MapManagerTest, BuyingAHatRefreshesTheThreeHatListsAndHidesOnlyTheWornHatsCircle) {
  ASSERT_TRUE(Stock(ThemePool::Modern));
  map->CheckAllCircle();
  game::Shelf* bought = map->headphoneShelfList.front().get();
  ASSERT_TRUE(bought->stocked());
  // The player puts on the very item the shelf offers; the circles change only with the
  // CheckShelfCircle call that follows.
  player->ChooseClothesType(*bought->itemTemplate);
  map->CheckShelfCircle(game::ItemType::Hat);
  // Counts stocked hat shelves whose circle is off, over all the hat lists. Unstocked ones are
  // left out, since their circles are hidden anyway and would spoil the expected 1.
  int hidden = 0;
  for (auto* list : map->ListsOf(game::ItemType::Hat))
    for (auto& shelf : *list) hidden += shelf->stocked() && !shelf->steppingStone->activeSelf();
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(bought->steppingStone->activeSelf());
  // A shelf that never held an item keeps its circle hidden.
  for (auto& shelf : map->dressShelfList)
    if (!shelf->stocked()) EXPECT_FALSE(shelf->steppingStone->activeSelf());
}

}  // namespace
