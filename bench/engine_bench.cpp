/*
 * Measures three per-frame costs of the engine: stepping a populated scene, posting a notification
 * to many listeners, and draining queued actions. Each benchmark silences the log and builds its
 * own engine and objects before the timed loop, so only the repeated work is measured.
 */
#include <benchmark/benchmark.h>

#include "core/main_thread_dispatcher.h"
#include "core/notification_center.h"
#include "platform/engine/engine.h"
#include "platform/system/log.h"

namespace {

struct Quiet {
  // Nothing switches the output back on, so it stays off after the benchmark returns.
  Quiet() { platform::log::SetStderr(false); }
};

struct Spinner : platform::Component {
  float angle = 0;
  void Update() override { angle += static_cast<float>(platform::Time().deltaTime); }
};

struct Listener : platform::Component {
  int got = 0;
  void Awake() override {
    OnMessageOf<game::Notification>("OnAdsManagerReady", [this](const game::Notification&) { ++got; });
  }
};

// Never finishes, so the number of running routines stays constant however many frames are timed.
platform::Routine Forever() {
  for (;;) co_await platform::NextFrame();
}

}  // namespace

// One frame of a scene of 1000 ticking objects (some nested) with 100 routines running.
static void BM_FrameWith1000ObjectsAnd100Routines(benchmark::State& state) {
  Quiet quiet;
  platform::Engine engine;
  platform::SceneObject* parent = nullptr;
  for (int i = 0; i < 1000; ++i) {
    // Every fourth object is a root and the next three are its children: object 4 is a root, 5 to
    // 7 hang under it, giving 250 groups.
    platform::SceneObject* o = engine.CreateObject("Object", i % 4 ? parent : nullptr);
    if (i % 4 == 0) parent = o;
    auto* spinner = o->AddComponent<Spinner>();
    // Objects 0, 10, 20 and so on up to 990 start one, which makes the 100 routines.
    if (i % 10 == 0) spinner->StartRoutine(Forever());
  }
  // One untimed frame first, so first-frame work stays out of the measurement.
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  state.counters["objects"] = static_cast<double>(engine.objectCount());
  state.counters["routines"] = static_cast<double>(engine.routines().running());
}
BENCHMARK(BM_FrameWith1000ObjectsAnd100Routines);

// Posting one event to 20 listeners (the bus logs each post; the log goes nowhere here).
static void BM_PostEventTo20Listeners(benchmark::State& state) {
  Quiet quiet;
  platform::Engine engine;
  game::NotificationCenter* bus = game::NotificationCenter::DefaultCenter();
  for (int i = 0; i < 20; ++i) bus->AddObserver(engine.CreateObject("L")->AddComponent<Listener>(), "OnAdsManagerReady");
  for (auto _ : state) bus->PostNotification(nullptr, "OnAdsManagerReady");
}
BENCHMARK(BM_PostEventTo20Listeners);

// Queueing and draining 1000 actions through the main-thread dispatcher.
static void BM_DispatcherDrain1000(benchmark::State& state) {
  Quiet quiet;
  platform::Engine engine;
  game::MainThreadDispatcher* d = game::MainThreadDispatcher::Instance();
  engine.Step(1.0 / 60);
  int ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) d->RunOnMainThread([&ran] { ++ran; });
    // Called directly rather than through an engine step, so the time covers queueing and draining
    // without the rest of a frame.
    d->Update();
  }
  benchmark::DoNotOptimize(ran);
  // Each iteration runs 1000 actions, so the reported rate is per action.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DispatcherDrain1000);
