// A remote configuration answer of many keys: what reading it costs, and what the main
// thread pays while it arrives. No part of the game waits for the fetch, so the longest
// frame while the answer comes in must stay within a frame's share.
//
//   taskset -c 0,1 build/release/bench/fashionshow_bench --benchmark_filter=RemoteAnswer
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "catalog/remote_config_data.h"
#include "platform/engine/engine.h"
#include "platform/local/local_remote_config_service.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"
#include "services/remote_config_manager.h"

namespace {

// {"k000000": 0, "k000001": 1, ...}: about 14 bytes a key, 200,000 keys within the 4 MiB an
// answer may hold.
std::string ManyKeys(long keys) {
  std::string text = "{";
  char key[32];
  for (long i = 0; i < keys; ++i) {
    std::snprintf(key, sizeof key, "%s\"k%06ld\":%ld", i ? "," : "", i, i);
    text += key;
  }
  return text + "}";
}

void BM_RemoteAnswerRead(benchmark::State& state) {
  platform::log::SetStderr(false);
  const std::string text = ManyKeys(state.range(0));
  for (auto _ : state) {
    auto values = platform::LocalRemoteConfigService::ReadServerValues(text, "the answer");
    if (!values || values->size() != static_cast<size_t>(state.range(0))) {
      state.SkipWithError("the answer was not read");
      return;
    }
    benchmark::DoNotOptimize(values);
  }
  state.counters["MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RemoteAnswerRead)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The game's fetch of remote_config.json from its first frame until the record holds the
// answer, a frame every 1/60 s as a window steps them: the longest frame, in ms. Arg 1: an
// exact run (headless, recorded), whose answer lands on the frame its latency says and
// waits there for the reading if it has not finished.
void BM_RemoteAnswerLongestFrame(benchmark::State& state) {
  platform::log::SetStderr(false);
  const long keys = state.range(0);
  const bool exact = state.range(1) != 0;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("fs-remote-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    std::string text = ManyKeys(keys);
    text.back() = ',';
    text += "\"app_settings\":{\"top1_reward\":777}}";
    std::ofstream(folder / platform::LocalRemoteConfigService::kFileName, std::ios::binary) << text;
  }
  double longest = 0;
  double frames = 0;
  double arrival = 0;
  for (auto _ : state) {
    platform::Engine engine;
    engine.Provide<platform::Settings>(std::make_shared<platform::Settings>());
    platform::LocalRemoteConfigService::Options options;
    options.exactFrames = exact;
    engine.Provide<platform::RemoteConfigService>(
        std::make_shared<platform::LocalRemoteConfigService>(engine, folder, options));
    game::RemoteConfigData record;
    auto* manager = engine.CreateObject("RemoteConfigManager")->AddComponent<game::RemoteConfigManager>();
    manager->remoteConfigData = &record;
    const auto start = std::chrono::steady_clock::now();
    long stepped = 0;
    for (; record.top1_reward != 777 && stepped < 60L * 60; ++stepped) {
      const auto before = std::chrono::steady_clock::now();
      engine.Step(1.0 / 60);
      const auto after = std::chrono::steady_clock::now();
      longest = std::max(longest, std::chrono::duration<double, std::milli>(after - before).count());
      std::this_thread::sleep_until(before + std::chrono::microseconds(16667));  // the window's pace
    }
    if (record.top1_reward != 777) {
      state.SkipWithError("the answer never arrived");
      break;
    }
    frames = static_cast<double>(stepped);
    arrival = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames"] = frames;
  state.counters["arrival_ms"] = arrival;
}
BENCHMARK(BM_RemoteAnswerLongestFrame)
    ->ArgsProduct({{25000, 100000, 200000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
