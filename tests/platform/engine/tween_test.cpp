/*
 * Checks the easing curves and the tweens that move, scale, rotate or count over time. Tweens are
 * made through the Tweens object of an engine and advance once a frame, in a step that runs before
 * LateUpdate, so the tests step whole frames and compare positions with the curve's value at that
 * time. Completion callbacks write to locals of the test, which must stay alive while the tween
 * can still complete. The handle returned on creation sets options, kills the tween and tells
 * whether it is still active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"

using platform::Ease;
using platform::Engine;
using platform::SceneObject;
using platform::Tween;
using platform::Tweens;

namespace {

// The length of one frame in seconds, the same as RunFrames uses, so Step(kFrame) and RunFrames(1)
// advance alike.
constexpr double kFrame = 1.0 / 60;

// Sees the frame's late step, after the tween step.
struct LateProbe : platform::Component {
  // Both pointers are borrowed and used unchecked in LateUpdate, so they must be set before the
  // first frame.
  std::vector<float>* seen = nullptr;
  SceneObject* watched = nullptr;
  void LateUpdate() override { seen->push_back(watched->transform.localPosition.x); }
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, which needs Linear to be first, InOutBounce last and the values
  // between them without gaps. A curve placed outside that range would go untested.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    // Compared exactly, not within a tolerance, because a tween must end on its target without a
    // remainder.
    EXPECT_EQ(platform::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(platform::Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(platform::Evaluate(ease, -0.5f), 0.0f);  // clamped
    EXPECT_EQ(platform::Evaluate(ease, 1.5f), 1.0f);
    // Close to the ends the curve is close to the ends (no jump).
    EXPECT_NEAR(platform::Evaluate(ease, 1e-4f), 0.0f, 0.02f);
    EXPECT_NEAR(platform::Evaluate(ease, 1.0f - 1e-4f), 1.0f, 0.02f);
  }
}

TEST(Ease, MidpointsOfTheCommonCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked values: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, InOutCubic at 0.75 is 1 - 4 * 0.25^3 =
  // 0.9375, and InSine at 0.5 is 1 - cos(45 degrees) = 0.29289.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.5f, 0.5f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InSine, 0.5f, 0.29289f},
      {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(platform::Evaluate(c.ease, c.t), c.expected, 1e-4f);
  }
  // Back and elastic leave 0..1 on the way.
  EXPECT_LT(platform::Evaluate(Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(platform::Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(platform::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
  EXPECT_EQ(platform::kDefaultEase, Ease::OutQuad);
}

TEST(Tween, MoveTakesItsDurationAndEndsExactlyOnTheTarget) {
  Engine engine;
  SceneObject* door = engine.CreateObject("Door");
  door->transform.localPosition = {1, 0, 0};
  int completions = 0;
  Tween t = Tweens::Of(engine).Move(door, {1, 4, 0}, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completions; });

  engine.RunFrames(30);
  // Halfway through a linear second, y has gone from 0 to 2 of 4.
  EXPECT_NEAR(door->transform.localPosition.y, 2.0f, 1e-4f);
  EXPECT_TRUE(t.active());
  engine.RunFrames(29);
  // 59 frames are done, one short of the full second.
  EXPECT_TRUE(t.active());
  EXPECT_EQ(completions, 0);
  engine.Step(kFrame);  // the 60th frame: one second
  EXPECT_FALSE(t.active());
  EXPECT_EQ(completions, 1);
  // Exact equality: the last step must set the target itself, not a sum of small moves.
  EXPECT_EQ(door->transform.localPosition, glm::vec3(1, 4, 0));
  engine.RunFrames(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::Of(engine).count(), 0u);
}

TEST(Tween, TheDefaultEaseAndOthersShapeTheWay) {
  Engine engine;
  SceneObject* a = engine.CreateObject("A");
  SceneObject* b = engine.CreateObject("B");
  Tweens::Of(engine).Move(a, {1, 0, 0}, 1.0);  // default: out-quad
  Tweens::Of(engine).Move(b, {1, 0, 0}, 1.0).SetEase(Ease::InCubic);
  engine.RunFrames(30);
  // At half time out-quad gives 1 - 0.5^2 = 0.75 and in-cubic 0.5^3 = 0.125.
  EXPECT_NEAR(a->transform.localPosition.x, 0.75f, 1e-3f);
  EXPECT_NEAR(b->transform.localPosition.x, 0.125f, 1e-3f);
}

TEST(Tween, ADelayWaitsAndTheStartIsReadWhenItIsOver) {
  Engine engine;
  SceneObject* curtain = engine.CreateObject("Curtain");
  bool done = false;
  // The delay of 0.5 s is 30 frames and the move takes 30 more.
  Tweens::Of(engine).Move(curtain, {10, 0, 0}, 0.5).SetDelay(0.5).SetEase(Ease::Linear).OnComplete([&] {
    done = true;
  });
  engine.RunFrames(15);
  EXPECT_EQ(curtain->transform.localPosition.x, 0.0f);
  curtain->transform.localPosition.x = 6;  // moved during the delay
  engine.RunFrames(15);                    // the delay is over: starts from 6
  EXPECT_NEAR(curtain->transform.localPosition.x, 6.0f, 1e-4f);
  engine.RunFrames(15);
  // Half of the way from 6 to 10 is 8. Had the start been read when the tween was made, this would
  // be 5.
  EXPECT_NEAR(curtain->transform.localPosition.x, 8.0f, 1e-3f);
  EXPECT_FALSE(done);
  engine.RunFrames(15);  // delay + duration = 1 s
  EXPECT_TRUE(done);
  EXPECT_EQ(curtain->transform.localPosition.x, 10.0f);
}

TEST(Tween, CompletionsRunInTheTweenStepInTheOrderTheTweensWereMade) {
  Engine engine;
  SceneObject* o = engine.CreateObject("O");
  std::vector<std::string> log;
  // Logs an entry at the start of each frame, which marks the frame boundaries between the
  // completions.
  engine.AddPhaseHandler(platform::Phase::Input, [&] { log.push_back("input"); });
  auto& tweens = Tweens::Of(engine);
  // With no target and no setter the tween changes nothing, so only its completion shows.
  tweens.Number(nullptr, 0, 1, 0.5, nullptr).OnComplete([&] { log.push_back("a"); });
  tweens.Number(nullptr, 0, 1, 0.5, nullptr).OnComplete([&] {
    log.push_back("b");
    // Made inside the tween step: steps first in the next frame, even at zero length.
    tweens.Number(nullptr, 0, 1, 0, nullptr).OnComplete([&] { log.push_back("d"); });
  });
  // Made last but shortest, so it completes first; the order of making decides only between tweens
  // that end in the same frame.
  tweens.Move(o, {1, 0, 0}, 0.25).OnComplete([&] { log.push_back("c"); });
  engine.RunFrames(15);
  EXPECT_EQ(log.back(), "c");
  log.clear();
  engine.RunFrames(15);
  // b is still last, so the zero-length tween it made has not completed in this frame.
  EXPECT_EQ(log.back(), "b");
  EXPECT_EQ(log[log.size() - 2], "a");
  log.clear();
  engine.Step(kFrame);
  // The log was cleared, so this is one whole frame: the input phase, then d.
  EXPECT_EQ(log, (std::vector<std::string>{"input", "d"}));
}

TEST(Tween, LateUpdateSeesWhatTheTweenStepMoved) {
  Engine engine;
  std::vector<float> seen;
  SceneObject* target = engine.CreateObject("Target");
  auto* probe = engine.CreateObject("Probe")->AddComponent<LateProbe>();
  probe->seen = &seen;
  probe->watched = target;
  Tweens::Of(engine).Move(target, {1, 0, 0}, 2 * kFrame).SetEase(Ease::Linear);
  engine.RunFrames(2);
  ASSERT_EQ(seen.size(), 2u);
  // The tween lasts two frames, so the first late step sees half the way and the second the end.
  // Were LateUpdate to run before the tweens, it would see 0 and then 0.5.
  EXPECT_NEAR(seen[0], 0.5f, 1e-4f);
  EXPECT_EQ(seen[1], 1.0f);
}

TEST(Tween, KillStopsWhereItIsOrCompletesAtOnce) {
  Engine engine;
  SceneObject* o = engine.CreateObject("O");
  auto& tweens = Tweens::Of(engine);
  int completions = 0;
  Tween plain = tweens.Scale(o, {3, 3, 3}, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  engine.RunFrames(30);
  plain.Kill();
  const glm::vec3 stopped = o->transform.localScale;
  // The scale goes from 1 to 3, so half a second in it is 2, and a plain kill leaves it there
  // without calling the completion.
  EXPECT_NEAR(stopped.x, 2.0f, 1e-3f);
  engine.RunFrames(60);
  EXPECT_EQ(o->transform.localScale, stopped);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(plain.active());

  Tween completing = tweens.Move(o, {5, 0, 0}, 1.0).OnComplete([&] { ++completions; });
  engine.RunFrames(3);
  completing.Kill(true);  // jumps to the end and completes now, not in a frame
  EXPECT_EQ(o->transform.localPosition.x, 5.0f);
  EXPECT_EQ(completions, 1);
  completing.Kill(true);  // a second kill does nothing
  EXPECT_EQ(completions, 1);

  // By target, before the delay is over: the end value still applies.
  tweens.Move(o, {7, 0, 0}, 1.0).SetDelay(2).OnComplete([&] { ++completions; });
  tweens.Scale(o, {1, 1, 1}, 1.0);
  EXPECT_TRUE(tweens.IsTweening(o));
  // Ends both tweens of this object. Just one of them has a callback, so the count rises from 1 to
  // 2.
  tweens.Kill(o, true);
  EXPECT_FALSE(tweens.IsTweening(o));
  EXPECT_EQ(o->transform.localPosition.x, 7.0f);
  EXPECT_EQ(o->transform.localScale, glm::vec3(1.0f));
  EXPECT_EQ(completions, 2);
}

TEST(Tween, TimeScaleZeroFreezesGameTimeTweensButNotRealtimeOnes) {
  Engine engine;
  SceneObject* game = engine.CreateObject("Game");
  SceneObject* real = engine.CreateObject("Real");
  auto& tweens = Tweens::Of(engine);
  bool realDone = false;
  tweens.Move(game, {1, 0, 0}, 1.0).SetEase(Ease::Linear);
  tweens.Move(real, {1, 0, 0}, 1.0).SetEase(Ease::Linear).SetRealtime().OnComplete([&] { realDone = true; });
  engine.RunFrames(30);
  engine.SetTimeScale(0);
  engine.RunFrames(120);
  // Stays at the half reached before the freeze, though two seconds of real time have passed.
  EXPECT_NEAR(game->transform.localPosition.x, 0.5f, 1e-3f);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(real->transform.localPosition.x, 1.0f);
  engine.SetTimeScale(1);
  // The 30 frames still missing finish the move, so the frozen time was neither counted nor made
  // up for.
  engine.RunFrames(30);
  EXPECT_EQ(game->transform.localPosition.x, 1.0f);
}

TEST(Tween, OneMadeDuringAFrameStepsInThatFramesTweenStep) {
  struct Starter : platform::Component {
    std::vector<float>* numbers = nullptr;
    void Start() override {
      // The callback copies the pointer into n, so it does not need the component itself when it
      // runs.
      Tweens::Of(*engine()).Number(this, 0, 1, 0.5, [n = numbers](float v) { n->push_back(v); });
    }
  };
  Engine engine;
  std::vector<float> numbers;
  // Set before the first step, because Start runs within that step and reads it.
  engine.CreateObject("S")->AddComponent<Starter>()->numbers = &numbers;
  engine.Step(kFrame);
  // Made during the frame, the tween has used no time yet, so its first value is the start. The 30
  // frames of its 0.5 s follow, which makes 31 values.
  EXPECT_EQ(numbers, std::vector<float>{0.0f});
  engine.RunFrames(30);
  EXPECT_EQ(numbers.size(), 31u);
  EXPECT_EQ(numbers.back(), 1.0f);
}

TEST(Tween, RotateTakesTheShorterWayRound) {
  Engine engine;
  SceneObject* holder = engine.CreateObject("Holder");
  Tweens::Of(engine).Rotate(holder, glm::vec3(0, 270, 0), 1.0).SetEase(Ease::Linear);
  engine.RunFrames(30);
  // 270 degrees one way is 90 the other: halfway is -45.
  const glm::vec3 forward = holder->transform.localRotation * glm::vec3(0, 0, 1);
  // The angle of forward about y, with 0 along z and positive towards x.
  EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), -45.0f, 0.1f);
  engine.RunFrames(30);
  const glm::quat expected(glm::radians(glm::vec3(0, 270, 0)));
  // The end may be reached as q or as -q, which are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(holder->transform.localRotation, expected)), 1.0f, 1e-5f);
}

TEST(Tween, AHandleOutlivingItsEngineDoesNothing) {
  // Declared outside the block so that it is still there when the engine is destroyed.
  Tween t;
  {
    Engine engine;
    SceneObject* o = engine.CreateObject("O");
    t = Tweens::Of(engine).Move(o, {1, 1, 1}, 1.0);
    EXPECT_TRUE(t.active());
  }
  EXPECT_FALSE(t.active());
  // These calls must find that the engine is gone instead of reaching into its freed tweens.
  t.Kill(true);
  t.SetEase(Ease::InBack).SetDelay(1);
}
