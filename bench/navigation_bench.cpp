#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/navigation.h"
#include "platform/system/log.h"

namespace {

struct Quiet {
  Quiet() { platform::log::SetStderr(false); }
};

// A shop of 40 x 40: outer walls with a door gap, a stage strip, six rows of 20 shelves,
// and four larger furniture blocks (counters, cabins, salons).
platform::NavMeshSource Shop() {
  platform::NavMeshSource source;
  source.floors.push_back({{0, -0.05f, 0}, {40, 0.1f, 40}, 0});
  source.floors.push_back({{0, 0.15f, 17}, {30, 0.3f, 4}, 0});  // the stage, one step up
  auto wall = [&](glm::vec3 c, glm::vec3 s) { source.obstacles.push_back({c, s, 0}); };
  wall({0, 1.5f, 20}, {40, 3, 0.3f});
  wall({-20, 1.5f, 0}, {0.3f, 3, 40});
  wall({20, 1.5f, 0}, {0.3f, 3, 40});
  wall({-11.5f, 1.5f, -20}, {17, 3, 0.3f});  // the front, with a 6-unit door
  wall({11.5f, 1.5f, -20}, {17, 3, 0.3f});
  for (int row = 0; row < 6; ++row) {
    for (int i = 0; i < 20; ++i) {
      const float x = -17.0f + static_cast<float>(i) * 1.8f;
      const float z = -14.0f + static_cast<float>(row) * 4.5f;
      source.obstacles.push_back({{x, 0.9f, z}, {1.2f, 1.8f, 0.5f}, row % 2 ? 10.0f : 0.0f});
    }
  }
  source.obstacles.push_back({{-15, 0.6f, -17}, {4, 1.2f, 2}, 0});   // counter
  source.obstacles.push_back({{15, 1.2f, -17}, {3, 2.4f, 3}, 0});    // cabin
  source.obstacles.push_back({{-16, 0.8f, 13}, {3, 1.6f, 3}, 45});   // salon
  source.obstacles.push_back({{16, 0.8f, 13}, {3, 1.6f, 3}, 0});     // salon
  return source;
}

}  // namespace

// Baking the whole shop.
static void BM_BakeShop(benchmark::State& state) {
  Quiet quiet;
  const platform::NavMeshSource source = Shop();
  platform::NavMesh mesh;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.Bake(source));
  state.counters["polygons"] = mesh.polygonCount();
}
BENCHMARK(BM_BakeShop)->Unit(benchmark::kMillisecond);

// A path from the door to the far corner of the stage, around the shelf rows.
static void BM_PathAcrossShop(benchmark::State& state) {
  Quiet quiet;
  platform::NavMesh mesh;
  mesh.Bake(Shop());
  const glm::vec3 door{0, 0, -21};
  const glm::vec3 stage{-13, 0.3f, 17};
  size_t corners = 0;
  for (auto _ : state) {
    platform::NavPath path = mesh.FindPath(door, stage);
    corners = path.corners.size();
    benchmark::DoNotOptimize(path);
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_PathAcrossShop)->Unit(benchmark::kMicrosecond);

// One frame of six agents walking between the aisles; each picks a new aisle when it arrives.
static void BM_FrameOfSixAgentsWalking(benchmark::State& state) {
  Quiet quiet;
  platform::Engine engine;
  platform::NavMesh::Of(engine).Bake(Shop());
  std::vector<platform::NavMeshAgent*> agents;
  std::vector<glm::vec3> targets;
  for (int i = 0; i < 6; ++i) {
    platform::SceneObject* o = engine.CreateObject("Rival");
    o->transform.localPosition = {-15.0f + 6.0f * static_cast<float>(i), 0, -18};
    auto* agent = o->AddComponent<platform::NavMeshAgent>();
    agents.push_back(agent);
    targets.push_back({15.0f - 6.0f * static_cast<float>(i), 0, 11.75f - 4.5f * static_cast<float>(i % 5)});
    agent->SetDestination(targets.back());
  }
  engine.Step(1.0 / 60);
  long long replans = 0;
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    for (size_t i = 0; i < agents.size(); ++i) {
      if (agents[i]->hasPath() && agents[i]->velocity() == glm::vec3(0.0f)) {
        state.PauseTiming();
        targets[i] = {-targets[i].x, 0, -targets[i].z};
        agents[i]->SetDestination(targets[i]);
        ++replans;
        state.ResumeTiming();
      }
    }
  }
  state.counters["replans"] = static_cast<double>(replans);
}
BENCHMARK(BM_FrameOfSixAgentsWalking)->Unit(benchmark::kMicrosecond);
