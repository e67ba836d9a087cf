/*
 * Runs coroutine routines on a component and checks when they resume, how they end and what their
 * handles report. Each test builds its own Engine and steps it by hand in frames of 1/60 s, so
 * waits end on a known frame. Routines report back through pointers to locals of the test, which
 * must therefore outlive the engine's last frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

using platform::Component;
using platform::Engine;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::WaitRealtime;
using platform::WaitSeconds;
using platform::WaitUntil;

namespace {
struct Host : Component {};

// The tag is taken by value because a coroutine keeps its parameters in its frame; a reference to
// the caller's temporary would dangle after the first wait.
Routine Record(std::vector<std::string>* out, std::string tag, double seconds) {
  out->push_back(tag + ".begin");
  co_await WaitSeconds(seconds);
  out->push_back(tag + ".end");
}
}  // namespace

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
  std::vector<std::string> log;
  Engine engine;
  auto* host = engine.CreateObject("Host")->AddComponent<Host>();
  RoutineHandle h = host->StartRoutine(Record(&log, "r", 0.5));
  EXPECT_EQ(log, std::vector<std::string>{"r.begin"});
  EXPECT_TRUE(h.running());
  engine.RunFrames(29);
  EXPECT_EQ(log.size(), 1u);
  engine.RunFrames(1);  // 30 frames of 1/60 s = 0.5 s of game time
  EXPECT_EQ(log.back(), "r.end");
  EXPECT_FALSE(h.running());
  EXPECT_FALSE(h.empty()) << "a handle stays set after its routine has ended";
}

TEST(Routine, GameTimeWaitsFreezeAtTimeScaleZeroButRealTimeWaitsDoNot) {
  Engine engine;
  auto* host = engine.CreateObject("Host")->AddComponent<Host>();
  bool game = false, real = false;
  // The flag is a parameter, not a capture: the lambda object dies at the end of this statement,
  // while the coroutine frame holding the parameters lives on.
  host->StartRoutine([](bool* done) -> Routine {
    co_await WaitSeconds(1);
    *done = true;
  }(&game));
  host->StartRoutine([](bool* done) -> Routine {
    co_await WaitRealtime(1);
    *done = true;
  }(&real));
  engine.SetTimeScale(0);
  engine.RunFrames(120);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  engine.SetTimeScale(1);
  engine.RunFrames(61);
  EXPECT_TRUE(game);
}

TEST(Routine, NestedRoutinesRunInlineAndHandlesCanBeAwaited) {
  std::vector<std::string> log;
  Engine engine;
  auto* host = engine.CreateObject("Host")->AddComponent<Host>();
  RoutineHandle inner = host->StartRoutine(Record(&log, "side", 0.1));
  host->StartRoutine([](std::vector<std::string>* out, RoutineHandle side) -> Routine {
    co_await Record(out, "child", 0.2);
    out->push_back("after-child");
    co_await side;
    out->push_back("after-side");
  }(&log, inner));
  // Half a second covers both waits: side ends at 0.1 s and child at 0.2 s, so side is already
  // over when it is awaited and the routine must go straight on.
  engine.RunFrames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"side.begin", "child.begin", "side.end", "child.end", "after-child",
                                           "after-side"}));
}

TEST(Routine, StoppingEndsItAndItsNestedRoutinesEvenFromInside) {
  std::vector<std::string> log;
  Engine engine;
  auto* host = engine.CreateObject("Host")->AddComponent<Host>();
  RoutineHandle h = host->StartRoutine([](std::vector<std::string>* out) -> Routine {
    co_await Record(out, "child", 10);
    out->push_back("never");
  }(&log));
  engine.RunFrames(2);
  host->StopRoutine(h);
  EXPECT_FALSE(h.running());
  // 700 frames are about 11.7 s, past the child's 10 s wait, so a nested routine that survived the
  // stop would have logged its end.
  engine.RunFrames(700);
  EXPECT_EQ(log, std::vector<std::string>{"child.begin"});

  // A routine that deactivates its own object finishes its step, then stops.
  int steps = 0;
  host->StartRoutine([](int* n, Component* self) -> Routine {
    for (;;) {
      ++*n;
      if (*n == 3) self->gameObject().SetActive(false);
      // The third step still gets here after deactivating the object, but is not resumed, so the
      // count stays at 3.
      co_await NextFrame();
    }
  }(&steps, host));
  engine.RunFrames(10);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(engine.routines().running(), 0u);
}

TEST(Routine, ConditionWaitsAreTestedOncePerFrameAndErrorsEndOnlyTheirRoutine) {
  Engine engine;
  auto* host = engine.CreateObject("Host")->AddComponent<Host>();
  int tests = 0;
  bool open = false, passed = false;
  host->StartRoutine([](int* t, bool* o, bool* p) -> Routine {
    co_await WaitUntil([=] {
      ++*t;
      return *o;
    });
    *p = true;
  }(&tests, &open, &passed));
  engine.RunFrames(5);
  // One test per frame gives 5; a further test at the await itself would make it 6.
  EXPECT_EQ(tests, 5);
  open = true;
  engine.RunFrames(1);
  EXPECT_TRUE(passed);

  host->StartRoutine([]() -> Routine {
    // Waiting first makes the throw happen inside a frame rather than inside StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
  }());
  engine.RunFrames(3);  // logged, not propagated
  EXPECT_EQ(engine.routines().running(), 0u);
}

TEST(Routine, DestroyingTheOwnerEndsItsRoutines) {
  Engine engine;
  auto* host = engine.CreateObject("Host")->AddComponent<Host>();
  bool ended = false;
  host->StartRoutine([](bool* e) -> Routine {
    co_await WaitSeconds(1);
    *e = true;
  }(&ended));
  engine.Destroy(&host->gameObject());
  engine.RunFrames(120);
  EXPECT_FALSE(ended);
  EXPECT_EQ(engine.routines().running(), 0u);
}
