#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

using platform::Component;
using platform::Engine;
using platform::Phase;
using platform::Ref;
using platform::Routine;
using platform::SceneObject;

namespace {

// Writes every hook it sees into a shared journal.
struct Journal : Component {
  std::vector<std::string>* out = nullptr;
  std::string tag;
  Journal(std::vector<std::string>* o, std::string t) : out(o), tag(std::move(t)) {}
  void Awake() override { out->push_back(tag + ".Awake"); }
  void OnEnable() override { out->push_back(tag + ".OnEnable"); }
  void Start() override { out->push_back(tag + ".Start"); }
  void Update() override { out->push_back(tag + ".Update"); }
  void LateUpdate() override { out->push_back(tag + ".LateUpdate"); }
  void OnDisable() override { out->push_back(tag + ".OnDisable"); }
  void OnDestroy() override { out->push_back(tag + ".OnDestroy"); }
};

struct Counter : platform::Cloneable<Counter> {
  int value = 0;
  Ref<SceneObject> buddy;  // a reference inside the same template
  void RemapReferences(const platform::CloneMap& map) override { map.Remap(buddy); }
};

}  // namespace

TEST(Engine, OneFrameRunsItsStepsInTheWrittenOrder) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  engine.SetTimeScale(0.5);
  engine.AddPhaseHandler(Phase::Loads, [&] {
    // The clocks have already moved when the first step of the frame runs.
    const platform::FrameTime& t = engine.time();
    std::ostringstream line;
    line << "loads: frame " << t.frameCount << ", game " << t.time << " s, real " << t.unscaledTime << " s";
    log.push_back(line.str());
  });
  engine.AddPhaseHandler(Phase::Triggers, [&] { log.push_back("triggers"); });
  engine.AddPhaseHandler(Phase::Tweens, [&] { log.push_back("tweens"); });
  engine.AddPhaseHandler(Phase::Animation, [&] { log.push_back("animation"); });
  engine.AddPhaseHandler(Phase::Draw, [&] { log.push_back("draw"); });
  engine.RegisterScene(1, [&](Engine& e) {
    log.push_back("scene 1 built");
    e.CreateObject("Built")->AddComponent<Journal>(&log, "b");
  });

  // A survives the scene load, S goes with the old scene.
  SceneObject* a = engine.CreateObject("A");
  engine.DontDestroyOnLoad(a);
  auto* j = a->AddComponent<Journal>(&log, "a");
  SceneObject* victim = engine.CreateObject("V");
  auto* v = victim->AddComponent<Journal>(&log, "v");
  engine.CreateObject("S")->AddComponent<Journal>(&log, "s");
  j->StartRoutine([](std::vector<std::string>* out) -> Routine {
    co_await platform::NextFrame();
    out->push_back("routine");
  }(&log));
  v->StartRoutine([](std::vector<std::string>* out) -> Routine {
    for (;;) {
      co_await platform::NextFrame();
      out->push_back("v.routine");
    }
  }(&log));
  v->Invoke([&] { log.push_back("v.delayed"); }, 0.4);  // due in the second frame
  j->Invoke([&, j] {
    log.push_back("delayed");
    // Work made here waits for the next frame.
    j->Invoke([&] { log.push_back("delayed made by delayed"); }, 0);
    j->StartRoutine([](std::vector<std::string>* out) -> Routine {
      co_await platform::NextFrame();
      out->push_back("routine made by delayed");
    }(&log));
  }, 0);
  // A button handler destroys V in the first frame and asks for the next scene in the second.
  int presses = 0;
  engine.AddPhaseHandler(Phase::Input, [&] {
    log.push_back("input");
    if (++presses == 1) engine.Destroy(victim);
    if (presses == 2) engine.LoadScene(1);
  });
  log.clear();

  engine.Step(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "loads: frame 1, game 0.25 s, real 0.5 s", "triggers", "input",
                     "a.Start", "v.Start", "s.Start",
                     "a.Update", "v.Update", "s.Update",
                     "routine", "v.routine", "delayed",
                     "tweens", "animation",
                     "a.LateUpdate", "v.LateUpdate", "s.LateUpdate",
                     "v.OnDisable", "v.OnDestroy",  // destroyed during the frame: gone at its end
                     "draw"}));
  log.clear();

  // V's routine and its delayed action, due now, went with it.
  engine.Step(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "loads: frame 2, game 0.5 s, real 1 s", "triggers", "input",
                     "a.Update", "s.Update",
                     "routine made by delayed", "delayed made by delayed",
                     "tweens", "animation",
                     "a.LateUpdate", "s.LateUpdate",
                     "s.OnDisable", "s.OnDestroy", "scene 1 built",  // the load replaces the scene
                     "b.Awake", "b.OnEnable",
                     "draw"}));
  log.clear();

  // B, made by the load, starts before its first tick.
  engine.Step(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "loads: frame 3, game 0.75 s, real 1.5 s", "triggers", "input",
                     "b.Start",
                     "a.Update", "b.Update",
                     "tweens", "animation",
                     "a.LateUpdate", "b.LateUpdate",
                     "draw"}));
}

TEST(Engine, TriggersStandStillAtTimeScaleZero) {
  Engine engine;
  int triggers = 0;
  engine.AddPhaseHandler(Phase::Triggers, [&] { ++triggers; });
  engine.SetTimeScale(0);
  engine.RunFrames(3);
  EXPECT_EQ(triggers, 0);
  EXPECT_DOUBLE_EQ(engine.time().time, 0);
  EXPECT_NEAR(engine.time().unscaledTime, 3.0 / 60, 1e-12);
  engine.SetTimeScale(1);
  engine.Step(1.0 / 60);
  EXPECT_EQ(triggers, 1);
}

TEST(Engine, DestroyWaitsForTheEndOfTheFrameAndRefsThenReadAbsent) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  SceneObject* parent = engine.CreateObject("Parent");
  SceneObject* child = engine.CreateObject("Child", parent);
  child->AddComponent<Journal>(&log, "c");
  Ref<SceneObject> childRef(child);
  engine.Step(1.0 / 60);
  log.clear();

  struct Killer : Component {
    Ref<SceneObject> victim;
    bool sawAlive = false;
    explicit Killer(SceneObject* v) : victim(v) {}
    void Update() override {
      if (!victim) return;
      platform::engine().Destroy(victim.get());
      sawAlive = static_cast<bool>(victim);
    }
  };
  auto* killer = engine.CreateObject("Killer")->AddComponent<Killer>(parent);
  engine.Step(1.0 / 60);
  EXPECT_TRUE(killer->sawAlive) << "an object destroyed this frame is still there until its end";
  EXPECT_FALSE(childRef);
  EXPECT_EQ(engine.FindObject("Parent"), nullptr);
  EXPECT_NE(std::find(log.begin(), log.end(), "c.OnDestroy"), log.end());
}

TEST(Engine, DeactivationStopsRoutinesAndDelayedActions) {
  Engine engine;
  SceneObject* object = engine.CreateObject("Owner");
  auto* c = object->AddComponent<Counter>();
  int ticks = 0;
  c->StartRoutine([](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_await platform::NextFrame();
    }
  }(&ticks));
  bool fired = false;
  c->Invoke([&] { fired = true; }, 0.5);
  engine.RunFrames(5);
  EXPECT_EQ(ticks, 6);
  object->SetActive(false);
  engine.RunFrames(60);
  EXPECT_EQ(ticks, 6);
  EXPECT_FALSE(fired);
  EXPECT_EQ(engine.routines().running(), 0u);
  // Scheduling on an inactive object does nothing.
  EXPECT_TRUE(c->StartRoutine([]() -> Routine { co_return; }()).empty());
  EXPECT_TRUE(c->Invoke([] {}, 0).empty());
}

TEST(Engine, InstantiateCopiesATemplateAndRemapsInnerReferences) {
  // A template lives outside the engine.
  SceneObject tmpl("Hat");
  auto* counter = tmpl.AddComponent<Counter>();
  counter->value = 7;
  SceneObject* brim = tmpl.AddChild(std::make_unique<SceneObject>("Brim"));
  counter->buddy = Ref<SceneObject>(brim);

  std::vector<std::string> log;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  SceneObject* copy = engine.Instantiate(tmpl);
  auto* copied = copy->GetComponent<Counter>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->value, 7);
  EXPECT_EQ(copied->buddy.get(), copy->Find("Brim"));
  EXPECT_NE(copied->buddy.get(), brim);
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_TRUE(tmpl.isTemplate());
}

TEST(Engine, SceneLoadKeepsOnlySurvivors) {
  Engine engine;
  int built = 0;
  engine.RegisterScene(0, [](Engine& e) { e.CreateObject("Loading"); });
  engine.RegisterScene(1, [&](Engine& e) {
    ++built;
    e.CreateObject("Game");
  });
  engine.LoadScene(0);
  SceneObject* survivor = engine.CreateObject("Service");
  engine.DontDestroyOnLoad(survivor);
  Ref<SceneObject> loading(engine.FindObject("Loading"));
  ASSERT_TRUE(loading);
  engine.LoadScene(1);
  EXPECT_FALSE(loading);
  EXPECT_NE(engine.FindObject("Service"), nullptr);
  EXPECT_NE(engine.FindObject("Game"), nullptr);
  EXPECT_EQ(engine.activeScene(), 1);
  EXPECT_EQ(built, 1);
}

TEST(Engine, ComponentsStartBeforeTheirFirstTickAndNotInTheFrameTheyAreMade) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  struct Spawner : Component {
    std::vector<std::string>* out;
    explicit Spawner(std::vector<std::string>* o) : out(o) {}
    void Update() override {
      if (out->empty()) gameObject().AddComponent<Journal>(out, "late");
    }
  };
  engine.CreateObject("S")->AddComponent<Spawner>(&log);
  engine.Step(1.0 / 60);  // the spawner starts and ticks, making a component
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  engine.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                           "late.LateUpdate"}));
}

// Asleep components leave the tick lists and come back at their place, so the order of a
// frame is as if every component were walked: creation order, and one woken mid-frame ticks
// that frame only if the walk has not passed it yet.
TEST(Engine, WokenComponentsTickInCreationOrderAndOnlyIfNotYetPassed) {
  std::vector<std::string> log;
  Engine engine;
  struct Waker : Component {
    std::vector<SceneObject*> wake, sleep;
    std::vector<std::string>* out;
    std::string tag;
    Waker(std::vector<std::string>* o, std::string t) : out(o), tag(std::move(t)) {}
    void Update() override {
      out->push_back(tag);
      for (SceneObject* o : wake) o->SetActive(true);
      for (SceneObject* o : sleep) o->SetActive(false);
      wake.clear();
      sleep.clear();
    }
  };
  std::vector<SceneObject*> objects;
  std::vector<Waker*> wakers;
  for (const char* tag : {"a", "b", "c", "d", "e"}) {
    objects.push_back(engine.CreateObject(tag));
    wakers.push_back(objects.back()->AddComponent<Waker>(&log, tag));
  }
  engine.Step(1.0 / 60);  // all start and tick
  ASSERT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "e"}));

  // Asleep for a frame each: a, c and e.
  wakers[1]->sleep = {objects[0], objects[2], objects[4]};
  log.clear();
  engine.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d"}));

  // d wakes c (passed: next frame) and e (ahead: this frame); b wakes a (passed).
  wakers[3]->wake = {objects[2], objects[4]};
  wakers[1]->wake = {objects[0]};
  log.clear();
  engine.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "d", "e"}));
  log.clear();
  engine.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "e"}));

  // One that puts itself and the one before it to sleep does not make the walk skip the next.
  wakers[2]->sleep = {objects[1], objects[2]};
  log.clear();
  engine.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  log.clear();
  engine.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "e"}));
}

TEST(Engine, WhileTheAppIsPausedTheGameStandsStillAndGoesOnWhereItWasOnResume) {
  std::vector<std::string> log;
  Engine engine;
  struct Pausable : Journal {
    using Journal::Journal;
    void OnApplicationPause(bool paused) override { out->push_back(paused ? "paused" : "resumed"); }
  };
  auto* c = engine.CreateObject("C")->AddComponent<Pausable>(&log, "c");
  c->StartRoutine([](std::vector<std::string>* out) -> Routine {
    co_await platform::WaitSeconds(0.03);
    out->push_back("routine");
  }(&log));
  c->InvokeRealtime([&] { log.push_back("realtime delayed"); }, 0.05);
  // What pauses and resumes the app (a full-screen ad) runs while it is paused; the rest not.
  int frame = 0;
  engine.AddPhaseHandler(Phase::Loads, [&] {
    ++frame;
    if (frame == 2) engine.SetApplicationPaused(platform::PauseReason::FullScreenAd, true);
    if (frame == 6) engine.SetApplicationPaused(platform::PauseReason::FullScreenAd, false);
  }, true);
  for (Phase phase : {Phase::Loads, Phase::Triggers, Phase::Input, Phase::Tweens, Phase::Animation, Phase::Draw})
    engine.AddPhaseHandler(phase, [&log, phase] { log.push_back("phase " + std::to_string(static_cast<int>(phase))); });
  engine.AddPhaseHandler(Phase::Draw, [&] { log.push_back("drawn while paused"); }, true);
  const double frameSeconds = 0.02;

  engine.Step(frameSeconds);  // frame 1: running
  EXPECT_NEAR(engine.time().time, 0.02, 1e-12);
  log.clear();

  engine.Step(frameSeconds);  // frame 2: the ad comes up in its loads step
  EXPECT_EQ(log, (std::vector<std::string>{"paused", "drawn while paused"}));
  EXPECT_NEAR(engine.time().time, 0.02, 1e-12) << "the frame the pause began in moves no game time";
  EXPECT_DOUBLE_EQ(engine.time().deltaTime, 0.0);
  log.clear();

  // Focus lost and found under the ad: still paused, and no hook runs for it.
  engine.SetApplicationPaused(platform::PauseReason::Focus, true);
  engine.SetApplicationPaused(platform::PauseReason::Focus, false);
  EXPECT_TRUE(engine.applicationPaused());
  engine.RunFrames(3, frameSeconds);  // frames 3 to 5: the ad plays
  EXPECT_EQ(log, (std::vector<std::string>(3, "drawn while paused")));
  EXPECT_NEAR(engine.time().time, 0.02, 1e-12);
  EXPECT_NEAR(engine.time().unscaledTime, 0.1, 1e-12) << "real time runs on";
  log.clear();

  engine.Step(frameSeconds);  // frame 6: the ad closes in its loads step
  EXPECT_FALSE(engine.applicationPaused());
  EXPECT_NEAR(engine.time().time, 0.04, 1e-12) << "the frame the game went on in moves it";
  EXPECT_EQ(log, (std::vector<std::string>{"resumed", "phase 0", "phase 1", "phase 2", "c.Update", "routine",
                                           "realtime delayed", "phase 3", "phase 4", "c.LateUpdate", "phase 5",
                                           "drawn while paused"}))
      << "the game time routine waited out its time, the real time action its time";
}

namespace {

struct QuitListener : Component {
  int* heard = nullptr;
  void OnApplicationQuit() override { ++*heard; }
};

}  // namespace

TEST(Engine, TheAppClosingIsToldToEveryActiveComponentOnceWhateverEndsTheRun) {
  int active = 0, inactive = 0;
  {
    Engine engine;
    engine.CreateObject("On")->AddComponent<QuitListener>()->heard = &active;
    platform::SceneObject* off = engine.CreateObject("Off");
    off->AddComponent<QuitListener>()->heard = &inactive;
    off->SetActive(false);
    {
      platform::QuitNotice notice(engine);  // a front end's run, returning early
      engine.Step(1.0 / 60);
    }
    EXPECT_EQ(active, 1);
    engine.NotifyApplicationQuit();
    EXPECT_EQ(active, 1) << "once";
  }
  EXPECT_EQ(inactive, 0);
}
