// The whole game headless as a player's run of it: start-up to the start screen, and a
// show from start-up to its end screen played by the autopilot, as game time over wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

#include "game/autopilot.h"
#include "game/bootstrap.h"
#include "game/game_flow.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"
#include "screens/ui_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A fresh player's first start: a new data folder, the services and both scenes.
struct FreshGame {
  std::filesystem::path folder;
  std::unique_ptr<platform::Engine> engine;

  explicit FreshGame(uint64_t seed, bool autopilot) {
    platform::log::SetStderr(false);
    folder = std::filesystem::temp_directory_path() / ("fs-whole-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine = std::make_unique<platform::Engine>();
    game::LaunchOptions options;
    options.dataFolder = folder;
    options.settings = std::make_shared<platform::Settings>();
    game::SetUpGame(*engine, options, seed);
    if (autopilot) {
      platform::SceneObject* pilot = engine->CreateObject("Autopilot");
      engine->DontDestroyOnLoad(pilot);
      pilot->AddComponent<game::Autopilot>(engine->random().seed());
    }
    engine->LoadScene(game::kFirstLoadingScene);
  }
  ~FreshGame() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Steps until `done` or `limit` frames; whether it got there.
  template <class Done>
  bool StepUntil(Done done, long limit) {
    for (long frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      engine->Step(kFrame);
    }
    return done();
  }
};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// What the process holds in memory now (resident), not its peak.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_StartUpToStartScreen(benchmark::State& state) {
  std::unique_ptr<FreshGame> game;
  for (auto _ : state) {
    state.PauseTiming();  // the last run's tear-down is no part of a start
    game.reset();
    state.ResumeTiming();
    game = std::make_unique<FreshGame>(7, false);
    const bool up = game->StepUntil(
        [] { return game::UIManager::ins && game::UIManager::ins->IsOpen(game::CanvasID::CanvasStart); }, 60L * 60);
    if (!up) {
      state.SkipWithError("the start screen did not open");
      return;
    }
  }
  game.reset();
}
BENCHMARK(BM_StartUpToStartScreen)->Unit(benchmark::kMillisecond);

void BM_WholeShowHeadless(benchmark::State& state) {
  double gameSeconds = 0;
  std::unique_ptr<FreshGame> game;
  for (auto _ : state) {
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
    game = std::make_unique<FreshGame>(7, true);
    bool finished = false;
    bool hooked = false;
    const bool ok = game->StepUntil(
        [&] {
          if (!hooked && game::GameFlow::ins) {
            hooked = true;
            game::GameFlow::ins->onShowFinished = [&](int) { finished = true; };
          }
          return finished;
        },
        60L * 60 * 8);
    if (!ok) {
      state.SkipWithError("the autopilot did not finish the show");
      return;
    }
    gameSeconds += game->engine->time().time;
    game::GameFlow::ins->onShowFinished = nullptr;
  }
  game.reset();
  // Game seconds per wall second of the timed part: how much faster than a player's clock.
  state.counters["game_time_x"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WholeShowHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

// One run playing show after show, as a long headless session does: what the memory held
// after the first show, and how much it grew over the rest. Nothing a show leaves behind
// may pile up.
void BM_MemoryOverShows(benchmark::State& state) {
  const long shows = state.range(0);
  for (auto _ : state) {
    FreshGame game(7, true);
    long finished = 0;
    bool hooked = false;
    double afterFirst = 0;
    const bool ok = game.StepUntil(
        [&] {
          if (!hooked && game::GameFlow::ins) {
            hooked = true;
            game::GameFlow::ins->onShowFinished = [&](int) {
              if (++finished == 1) afterFirst = ResidentMegabytes();
            };
          }
          return finished >= shows + 1;
        },
        60L * 60 * 6 * (shows + 2));
    if (!ok) {
      state.SkipWithError("the autopilot did not finish the shows");
      return;
    }
    state.counters["after_first_MB"] = afterFirst;
    state.counters["growth_MB"] = ResidentMegabytes() - afterFirst;
    game::GameFlow::ins->onShowFinished = nullptr;
  }
}
BENCHMARK(BM_MemoryOverShows)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
