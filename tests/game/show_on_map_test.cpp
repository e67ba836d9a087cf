// A show on the real map in the real game scene, the player's side played by the driver
// through the joystick: stocking, buying, the rivals' shopping, the stage, the catwalk in
// order and the judging.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/bootstrap.h"
#include "game/game_flow.h"
#include "game/show_scene.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/system/prefs.h"
#include "platform/system/settings.h"
#include "platform/ui/ui_input.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_gameplay.h"
#include "screens/ui_manager.h"
#include "show/camera_controller.h"
#include "show/enemy.h"
#include "show/enemy_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"
#include "show/shelf.h"
#include "show/show_driver.h"
#include "tests/support/json_lines.h"

namespace {

class ShowOnMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::LaunchOptions options;
    options.dataFolder = folder.path();
    options.settings = std::make_shared<platform::Settings>();
    game::SetUpGame(engine, options, 11);
    // Consent was given on an earlier start, so no question covers the shop.
    engine.Get<platform::PreferenceStore>()->SetInt("ConsentFlow_ConsentAgree", 1);
    engine.LoadScene(game::kFirstLoadingScene);
    ASSERT_TRUE(driver.RunUntil([] { return game::GameFlow::ins && game::GameFlow::ins->started(); }, 30.0));
    // The driver plays the show's side without the start screen, nor the new player's
    // tutorial: both are taken away once the loading screen has handed over to them.
    ASSERT_TRUE(driver.RunUntil([] { return game::UIManager::ins->IsOpen(game::CanvasID::CanvasStart); }, 5.0));
    game::UIManager::ins->CloseCanvas(game::CanvasID::CanvasStart);
    game::UIManager::ins->CloseCanvas(game::CanvasID::CanvasTutorial);
    map = game::MapManager::ins.get();
    rivals = game::EnemyManager::ins.get();
    player = game::PlayerController::ins();
    ASSERT_TRUE(map && rivals && player);
  }

  testsupport::ScratchFolder folder;
  platform::Engine engine;
  game::ShowDriver driver{engine};
  game::MapManager* map = nullptr;
  game::EnemyManager* rivals = nullptr;
  game::PlayerController* player = nullptr;
};

TEST_F(ShowOnMapTest, AShoppingPhaseAndTheCatwalkRunOnTheRealMap) {
  ASSERT_TRUE(driver.OpenShop(game::ThemePool::Beach));
  // Every list got its table's count of stocked shelves.
  const std::pair<game::MapManager::ShelfList*, size_t> lists[] = {
      {&map->skirtShelfList, 12}, {&map->shoeShelkList, 8},     {&map->shirtShelfList, 11},
      {&map->headphoneShelfList, 5}, {&map->muShelfList, 6},    {&map->noShelfList, 5},
      {&map->hairShelfList, 11},  {&map->emotionShelfList, 10}, {&map->dressShelfList, 16},
      {&map->bagShelfList, 9},    {&map->wingShelfList, 5},     {&map->glassShelfList, 8},
      {&map->necklaceShelfList, 5}, {&map->scarfShelfList, 5}};
  for (auto& [list, count] : lists) {
    size_t stocked = 0;
    for (auto& shelf : *list) stocked += shelf->stocked();
    EXPECT_LE(stocked, count);
    EXPECT_GT(stocked, 0u);
  }

  // The shopping screen opens as the start screen opens it when the door goes up.
  game::UIManager::ins->OpenCanvas(game::CanvasID::CanvasGameplay);
  // The player walks in and takes the free skirt on the first skirt shelf.
  game::Shelf* skirt = map->skirtShelfList.front().get();
  ASSERT_TRUE(skirt->stocked());
  ASSERT_TRUE(driver.BuyFrom(*skirt)) << "walked through the door and onto the circle";
  EXPECT_EQ(player->skirtType, skirt->itemTemplate->skirtType);

  // The rivals shop while the clock runs.
  std::set<const game::Shelf*> visited;
  for (int second = 0; second < 40; ++second) {
    driver.RunSeconds(1.0);
    for (auto& ref : rivals->enemyList)
      if (const game::Shelf* shelf = ref->chosenShelf()) {
        EXPECT_TRUE(shelf->stocked());
        visited.insert(shelf);
      }
  }
  int dressed = 0;
  for (auto& ref : rivals->enemyList) {
    const game::Enemy& r = *ref;
    dressed += r.hatType != game::HatType::None || r.skirtType != game::SkirtType::None ||
               r.dressType != game::FullDressType::None || r.bagType != game::BagType::None ||
               r.glassType != game::GlassType::None || r.wingType != game::WingType::None;
  }
  EXPECT_GE(visited.size(), 8u) << "the rivals spread over the shop";
  EXPECT_GE(dressed, 4) << "most rivals have put something on from a shelf";

  // The player looks into the cabin three seconds before time is up and stays there: the
  // clock runs out over the cabin, and the rivals, who kept shopping, walk all the same.
  game::CanvasGameplay* shop = game::CanvasGameplay::Shared();
  ASSERT_TRUE(shop && shop->isOpen());
  shop->currentTime = 3.0f;
  const platform::PressStatus cabin = platform::UiInput::Of(engine).Press(game::CanvasGameplay::kCabinButtonPath);
  driver.RunSeconds(0.5);
  ASSERT_EQ(cabin.outcome(), platform::PressOutcome::Pressed);
  ASSERT_TRUE(game::UIManager::ins->IsOpen(game::CanvasID::CanvasCabin));
  for (auto& ref : rivals->enemyList) {
    EXPECT_TRUE(ref->isActive) << ref->candidateName << " shops on while the player is in the cabin";
    EXPECT_FALSE(ref->agent->isStopped()) << ref->candidateName;
  }
  // Time up: the stage, the flight, the rivals in order, then the player.
  ASSERT_TRUE(driver.RunUntil([&] { return shop->shoppingOver(); }, 4.0));
  ASSERT_TRUE(driver.RunUntil([&] { return rivals->curCandidate == 1; }, 8.0)) << "the first rival walks after the flight";
  for (int i = 2; i <= game::kRivalCount; ++i)
    ASSERT_TRUE(driver.RunUntil([&] { return rivals->curCandidate == i; }, 25.0)) << "rival " << i;
  ASSERT_TRUE(driver.RunUntil([&] { return rivals->playerCatwalkStarted(); }, 25.0));
  ASSERT_TRUE(driver.RunUntil([&] { return player->catwalkDone(); }, 25.0));
  map->JudgeAll();
  ASSERT_EQ(map->candidateList.size(), 6u);
  std::set<std::string> names;
  for (const auto& c : map->candidateList) names.insert(c.name);
  EXPECT_EQ(names.size(), 6u);
  EXPECT_EQ(names.count("You"), 1u);
}

}  // namespace
