#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/system/log.h"

namespace {

struct Quiet {
  Quiet() { platform::log::SetStderr(false); }
};

// What a shelf or a character does with its contacts, roughly: a little arithmetic.
struct ContactCounter : platform::Component {
  double stayed = 0;
  int changes = 0;
  void OnTriggerEnter(platform::Collider&) override { ++changes; }
  void OnTriggerStay(platform::Collider&) override { stayed += platform::Time().deltaTime; }
  void OnTriggerExit(platform::Collider&) override { ++changes; }
};

// A shop of 40 x 40: 12 rows of 10 shelf circles (static trigger boxes two levels down
// under the map), 10 walls on layer 6, and `movers` characters walking their own loops.
struct Shop {
  explicit Shop(bool staticShop, int walls = 10, int rows = 12) {
    platform::SceneObject* map = engine.CreateObject("Map");
    for (int row = 0; row < rows; ++row) {
      platform::SceneObject* zone = engine.CreateObject("Zone", map);
      zone->transform.localPosition = {-18.0f, 0, -18.0f + 3.0f * static_cast<float>(row)};
      for (int i = 0; i < 10; ++i) {
        platform::SceneObject* shelf = engine.CreateObject("Shelf", zone);
        shelf->tag = "Shelf";
        shelf->transform.localPosition = {3.6f * static_cast<float>(i), 0, 0};
        auto* circle = shelf->AddComponent<platform::BoxCollider>();
        circle->size = {1.2f, 0.5f, 1.2f};
        circle->isTrigger = true;
        circle->SetStatic(staticShop);
        shelf->AddComponent<ContactCounter>();
      }
    }
    for (int w = 0; w < walls; ++w) {
      platform::SceneObject* wall = engine.CreateObject("Wall", map);
      wall->layer = 6;
      const float along = -20.0f + 40.0f * static_cast<float>(w % 5) / 4.0f;
      wall->transform.localPosition = w < 5 ? glm::vec3(along, 1.5f, 20.0f) : glm::vec3(20.0f, 1.5f, along);
      auto* box = wall->AddComponent<platform::BoxCollider>();
      box->size = w < 5 ? glm::vec3(10, 3, 0.3f) : glm::vec3(0.3f, 3, 10);
      box->SetStatic(staticShop);
    }
    for (int m = 0; m < 6; ++m) {
      platform::SceneObject* character = engine.CreateObject(m == 0 ? "Player" : "Rival");
      character->tag = m == 0 ? "Player" : "Untagged";
      auto* body = character->AddComponent<platform::SphereCollider>();
      body->radius = 0.35f;
      body->center = {0, 0.35f, 0};
      character->AddComponent<ContactCounter>();
      movers.push_back(character);
    }
    // Each character walks its own circle through the aisles, stepping on and off circles;
    // worked out beforehand so the timing is the physics' alone.
    for (int frame = 0; frame < kFrames; ++frame) {
      for (int m = 0; m < 6; ++m) {
        const float t = static_cast<float>(frame) * 0.01f + static_cast<float>(m);
        const float r = 6.0f + 2.5f * static_cast<float>(m);
        path.push_back({r * std::cos(t), 0, r * std::sin(t)});
      }
    }
    physics = &platform::Physics::Of(engine);
    engine.Step(1.0 / 60);
  }

  void Walk(int frame) {
    const size_t base = static_cast<size_t>(frame % kFrames) * 6;
    for (size_t m = 0; m < movers.size(); ++m) movers[m]->transform.localPosition = path[base + m];
  }

  static constexpr int kFrames = 4096;
  std::vector<glm::vec3> path;

  Quiet quiet;
  platform::Engine engine;
  std::vector<platform::SceneObject*> movers;
  platform::Physics* physics = nullptr;
};

}  // namespace

// The frame's trigger step for the show: 6 moving characters, 130 static colliders.
static void BM_TriggerStep6MoversAnd130Statics(benchmark::State& state) {
  Shop shop(true);
  int frame = 0;
  size_t contacts = 0;
  for (auto _ : state) {
    shop.Walk(++frame);
    shop.physics->Step();
    contacts += shop.physics->contactCount();
  }
  state.counters["contacts/step"] = static_cast<double>(contacts) / static_cast<double>(frame);
}
BENCHMARK(BM_TriggerStep6MoversAnd130Statics);

// The same step with nothing marked static: every collider is looked at every step.
static void BM_TriggerStepWithNoStatics(benchmark::State& state) {
  Shop shop(false);
  int frame = 0;
  for (auto _ : state) {
    shop.Walk(++frame);
    shop.physics->Step();
  }
}
BENCHMARK(BM_TriggerStepWithNoStatics);

// The camera's ray of the show: 2 units ahead, walls only, among ~200 colliders.
static void BM_CameraRayAmong200Colliders(benchmark::State& state) {
  Shop shop(true, 10, 19);  // 190 circles, 10 walls, 6 characters
  int frame = 0;
  int hits = 0;
  for (auto _ : state) {
    shop.Walk(++frame);
    const glm::vec3 eye = shop.movers[0]->transform.localPosition + glm::vec3(0, 2, -1.5f);
    hits += shop.physics->Raycast(eye, {0, -0.3f, 1}, 2.0f, 64).has_value() ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_CameraRayAmong200Colliders);

// Every hit of a ray across the whole shop, in order, among ~200 colliders.
static void BM_RaycastAllAcross200Colliders(benchmark::State& state) {
  Shop shop(true, 10, 19);
  size_t hits = 0;
  for (auto _ : state) hits += shop.physics->RaycastAll({-25, 0.2f, -18.0f}, {1, 0, 0.001f}).size();
  state.counters["hits/ray"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaycastAllAcross200Colliders);
