/*
 * Checks the two singleton bases through one small type of each kind. A scene singleton is
 * registered when its component is added and reads as absent once its object is destroyed, while a
 * service singleton is made by the first Instance call and outlives scene loads. In both, a later
 * copy destroys its own object and leaves the registered one alone. Destruction takes effect at
 * the end of a frame, so the tests step the engine before looking at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/singleton.h"
#include "tests/support/log_capture.h"

namespace {

struct MapManager : game::SceneSingleton<MapManager> {
  int created = 0;
  void OnCreated() override { ++created; }
};

// loaderRuns rises before the wait and loaderEnds after it, so a loader stopped during its wait
// shows up as a run without an end.
struct FakeService : game::ServiceSingleton<FakeService> {
  int loaderRuns = 0;
  int loaderEnds = 0;
  platform::Routine Loader() override {
    ++loaderRuns;
    co_await platform::WaitSeconds(1);
    ++loaderEnds;
  }
};

}  // namespace

TEST(SceneSingleton, TheFirstRegistersAndASecondDestroysItsWholeObject) {
  platform::Engine engine;
  EXPECT_FALSE(MapManager::Exists());
  auto* first = engine.CreateObject("Map")->AddComponent<MapManager>();
  EXPECT_EQ(MapManager::ins.get(), first) << "registered inside AddComponent";
  platform::SceneObject* second = engine.CreateObject("Map2");
  second->AddComponent<MapManager>();
  engine.Step(1.0 / 60);
  EXPECT_EQ(MapManager::ins.get(), first);
  EXPECT_EQ(engine.FindObject("Map2"), nullptr);
  // The count is read on the first instance, so it shows that the arrival of the second did not
  // run OnCreated on it again.
  EXPECT_EQ(first->created, 1);

  // A destroyed instance reads as absent, so a new one may register.
  engine.Destroy(&first->gameObject());
  EXPECT_TRUE(MapManager::Exists()) << "still there until the end of the frame";
  engine.Step(1.0 / 60);
  EXPECT_FALSE(MapManager::Exists());
  auto* third = engine.CreateObject("Map3")->AddComponent<MapManager>();
  EXPECT_EQ(MapManager::ins.get(), third);
}

TEST(ServiceSingleton, InstanceMakesANamedSurvivorOnFirstUse) {
  platform::Engine engine;
  engine.RegisterScene(1, [](platform::Engine&) {});
  FakeService* service = FakeService::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->gameObject().name, "FakeService");
  EXPECT_EQ(FakeService::Instance(), service);
  engine.LoadScene(1);
  EXPECT_EQ(FakeService::Instance(), service) << "services survive scene loads";

  // Another object of the kind destroys its own object; the registered one stays.
  engine.CreateObject("Intruder")->AddComponent<FakeService>();
  engine.Step(1.0 / 60);
  EXPECT_EQ(engine.FindObject("Intruder"), nullptr);
  EXPECT_EQ(FakeService::Instance(), service);
}

TEST(ServiceSingleton, InstantiateLogsAndRestartsTheLoaderFromItsBeginning) {
  testsupport::LogCapture log;
  platform::Engine engine;
  FakeService* service = FakeService::Instance();

  service->Instantiate(0);
  // No frame has been stepped yet: the loader runs inside Instantiate up to its first co_await.
  EXPECT_EQ(service->loaderRuns, 1) << "a zero delay starts the loader at once";
  EXPECT_FALSE(log.Contains("FakeService will start in 0 seconds"));
  EXPECT_TRUE(log.Contains("FakeService is starting..."));
  EXPECT_TRUE(log.Contains("FakeService is started"));

  // A second call stops the running loader and starts over after the delay, on real time.
  service->Instantiate(2.5f);
  EXPECT_TRUE(log.Contains("FakeService was stopped"));
  EXPECT_TRUE(log.Contains("FakeService will start in 2.5 seconds"));
  engine.SetTimeScale(0);
  // At 1/60 s a frame, 151 frames are about 2.52 s, just past the 2.5 s delay. With the time scale
  // at 0, a delay on game time would never end and loaderRuns would stay at 1.
  engine.RunFrames(151);
  EXPECT_EQ(service->loaderRuns, 2);
  engine.SetTimeScale(1);
  // 61 frames are about 1.02 s, enough for the one-second wait in Loader. Had the first loader
  // survived the restart, it would have finished as well and the count would be 2.
  engine.RunFrames(61);
  EXPECT_EQ(service->loaderEnds, 1) << "the first loader never finished";
}
