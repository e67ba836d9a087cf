// A frame of the shopping phase in the real game scene: the full map, the player walking
// with the joystick and the five rivals shopping; and the stocking of the whole map.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "game/bootstrap.h"
#include "game/game_flow.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"
#include "show/enemy_manager.h"
#include "show/map_manager.h"
#include "show/player_controller.h"
#include "show/show_driver.h"

namespace {

// A started game in a scratch data folder, its shop open for a theme.
struct ShowInProgress {
  std::filesystem::path folder;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<game::ShowDriver> driver;
  bool ok = false;

  ShowInProgress() {
    platform::log::SetStderr(false);
    folder = std::filesystem::temp_directory_path() / ("fs-show-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine = std::make_unique<platform::Engine>();
    game::LaunchOptions options;
    options.dataFolder = folder;
    options.settings = std::make_shared<platform::Settings>();
    game::SetUpGame(*engine, options, 5);
    engine->LoadScene(game::kFirstLoadingScene);
    driver = std::make_unique<game::ShowDriver>(*engine);
    ok = driver->RunUntil([] { return game::GameFlow::ins && game::GameFlow::ins->started(); }, 30.0) &&
         driver->OpenShop(game::ThemePool::Summer);
  }
  ~ShowInProgress() {
    driver.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void BM_ShoppingFrame(benchmark::State& state) {
  ShowInProgress show;
  if (!show.ok) {
    state.SkipWithError("the game did not start");
    return;
  }
  // The player walks in circles with the stick held over to one side.
  show.driver->HoldJoystick({0.7f, 0.7f});
  show.driver->RunSeconds(3.0);
  for (auto _ : state) show.engine->Step(1.0 / 60);
  state.counters["objects"] = static_cast<double>(show.engine->objectCount());
}
BENCHMARK(BM_ShoppingFrame)->Unit(benchmark::kMicrosecond);

void BM_StockTheWholeMap(benchmark::State& state) {
  ShowInProgress show;
  if (!show.ok) {
    state.SkipWithError("the game did not start");
    return;
  }
  game::MapManager* map = game::MapManager::ins.get();
  for (auto _ : state) {
    map->StartSetup();
    // The templates are cached after the first show: the stocking ends within a frame or two.
    while (map->setupRunning()) show.engine->Step(1.0 / 60);
  }
}
BENCHMARK(BM_StockTheWholeMap)->Unit(benchmark::kMillisecond);

}  // namespace
