#include <benchmark/benchmark.h>

#include "catalog/catalog_assets.h"
#include "catalog/game_config.h"
#include "catalog/game_live_data.h"
#include "catalog/scriptable_data.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace {

struct Quiet {
  Quiet() { platform::log::SetStderr(false); }
};

// The game's start: the eleven fetches from the shipped files, then LoadConfigData.
struct CatalogGame {
  platform::Engine engine;
  game::GameConfig* config = nullptr;
  CatalogGame() {
    engine.CreateObject("GameLiveData")->AddComponent<game::GameLiveData>()->Init();
    auto* data = engine.CreateObject("ScriptableData")->AddComponent<game::ScriptableData>();
    data->StartLoading();
    engine.Step(1.0 / 60);
    config = engine.CreateObject("GameConfig")->AddComponent<game::GameConfig>();
    config->LoadConfigData();
  }
};

}  // namespace

// Reading, decoding and preparing all eleven catalogs (a fresh loader each time).
static void BM_LoadAndPrepareAllCatalogs(benchmark::State& state) {
  Quiet quiet;
  for (auto _ : state) {
    CatalogGame game;
    benchmark::DoNotOptimize(game.config->scriptableBag);
  }
}
BENCHMARK(BM_LoadAndPrepareAllCatalogs)->Unit(benchmark::kMillisecond);

// LoadConfigData alone on loaded catalogs: the eleven theme maps rebuilt.
static void BM_PrepareLoadedCatalogs(benchmark::State& state) {
  Quiet quiet;
  CatalogGame game;
  for (auto _ : state) game.config->LoadConfigData();
}
BENCHMARK(BM_PrepareLoadedCatalogs)->Unit(benchmark::kMicrosecond);

// A lookup by type: the worst case, the last of the 75 hats.
static void BM_LookupLastHat(benchmark::State& state) {
  Quiet quiet;
  CatalogGame game;
  for (auto _ : state) benchmark::DoNotOptimize(game.config->GetHatData(game::HatType::Hat26));
}
BENCHMARK(BM_LookupLastHat);

// A lookup and its theme score, as scoring does for each worn slot.
static void BM_LookupAndThemeScore(benchmark::State& state) {
  Quiet quiet;
  CatalogGame game;
  int32_t sum = 0;
  for (auto _ : state) {
    sum += game.config->GetShirtData(game::ShirtType::Shirt20)->mappingDict.at(game::ThemePool::Beach);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_LookupAndThemeScore);

// Loading both templates of every shirt (57 records, 112 loads), as a show's stocking does.
static void BM_LoadAllShirtTemplates(benchmark::State& state) {
  Quiet quiet;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<CatalogGame>();
    state.ResumeTiming();
    for (const auto& shirt : game->config->scriptableShirt->listShirt) shirt.LoadAsset();
    game->engine.Step(1.0 / 60);
    benchmark::DoNotOptimize(game->config->scriptableShirt->listShirt.back().GetItem());
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAllShirtTemplates)->Unit(benchmark::kMillisecond);
