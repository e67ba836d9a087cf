/*
 * Times the stages that turn the map's layout file into a playable scene: parsing its text, baking
 * the walkable mesh, and building everything in an engine. The text and the parsed layout are each
 * made once, on first use, and shared by the benchmarks, which only read them.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/assets/assets.h"
#include "platform/engine/engine.h"
#include "platform/navigation/navigation.h"
#include "platform/system/json_reader.h"
#include "platform/system/log.h"
#include "show/map_builder.h"
#include "show/map_layout.h"
#include "show/map_nav_source.h"

namespace {

const std::string& LayoutText() {
  // Kept for the whole process, so repeated parses work on the same string without going back to
  // the file.
  static const std::string text = [] {
    std::string t, error;
    platform::ReadTextFile(platform::ResolveAssetsFolder() / game::kMapLayoutFile, t, error);
    return t;
  }();
  return text;
}

const game::MapLayout& Layout() {
  static const game::MapLayout layout = [] {
    game::MapLayout l;
    std::string error;
    if (!game::ReadMapLayout(LayoutText(), "shop.json", l, error)) platform::log::Error(error);
    return l;
  }();
  return layout;
}

struct Quiet {
  Quiet() { platform::log::SetStderr(false); }
};

}  // namespace

// Reading the shipped layout file's text (116 shelves, three zones).
static void BM_ReadMapLayout(benchmark::State& state) {
  Quiet quiet;
  for (auto _ : state) {
    // A fresh layout each time, so no iteration adds to the result of the one before.
    game::MapLayout layout;
    std::string error;
    benchmark::DoNotOptimize(game::ReadMapLayout(LayoutText(), "shop.json", layout, error));
  }
  // Bytes parsed over all iterations, which lets the report show throughput as well as time.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(LayoutText().size()));
}
BENCHMARK(BM_ReadMapLayout)->Unit(benchmark::kMillisecond);

// Baking the walkable mesh of the whole map: the shop, the stage and the ceremony.
static void BM_BakeMapMesh(benchmark::State& state) {
  Quiet quiet;
  // Derived from the layout before the loop, so only the bake itself is timed.
  const platform::NavMeshSource source = game::MapNavSource(Layout());
  platform::NavMesh mesh;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.Bake(source));
  state.counters["obstacles"] = static_cast<double>(source.obstacles.size());
  state.counters["polygons"] = mesh.polygonCount();
}
BENCHMARK(BM_BakeMapMesh)->Unit(benchmark::kMillisecond);

// Building the whole map in a new engine: every scene object, the shelves' components,
// the colliders, and the bake.
static void BM_BuildMap(benchmark::State& state) {
  Quiet quiet;
  size_t objects = 0;
  for (auto _ : state) {
    // The engine lives for one iteration, and since timing has resumed before the scope ends,
    // tearing it down is part of the measured time.
    platform::Engine engine;
    game::MapBuild build;
    benchmark::DoNotOptimize(game::BuildMap(engine, Layout(), build));
    // Counting walks the whole tree, so it is kept off the clock.
    state.PauseTiming();
    // Reset each time, so the counter reports the objects of one map rather than a sum over
    // iterations.
    objects = 0;
    build.root->ForEachInTree([&](platform::SceneObject&) { ++objects; });
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildMap)->Unit(benchmark::kMillisecond);
