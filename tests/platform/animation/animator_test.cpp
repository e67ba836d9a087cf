/*
 * Checks how an animator turns a state name, a trigger and a Speed value into a body pose as the
 * engine steps. Tests that only look at names and times build a bare animator; those that need
 * poses register the body states first, then switch the object off and on so the animator
 * restarts. From there the pattern is the same: set a float, play a state or set a trigger, step
 * the engine, then read state, time or pose. Smoothness is judged by comparing the poses of
 * neighbouring frames against fixed limits, and repeatability by comparing two whole runs exactly.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/body_clips.h"
#include "platform/engine/engine.h"
#include "tests/support/log_capture.h"

namespace {

TEST(Animator, DampedFloatEasesToItsTargetWithoutOvershoot) {
  platform::Animator animator;
  animator.SetFloat("Speed", 1.0f);
  std::vector<float> values;
  for (int i = 0; i < 30; ++i) {
    animator.SetFloat("Speed", 0.0f, 0.1f, 1.0f / 60);
    values.push_back(animator.GetFloat("Speed"));
  }
  EXPECT_GT(values[0], 0.9f) << "one frame moves it only a little";
  EXPECT_LT(values[5], 0.6f) << "about 0.1 s brings it well down";
  EXPECT_GT(values[5], 0.0f);
  EXPECT_LT(values[29], 0.01f);
  for (size_t i = 1; i < values.size(); ++i) {
    EXPECT_LE(values[i], values[i - 1]);
    EXPECT_GE(values[i], 0.0f);
  }
}

TEST(Animator, RestartGoesBackToTheDefaultStateAndTriggersMoveStates) {
  platform::Engine engine;
  auto* object = engine.CreateObject("Body");
  auto* animator = object->AddComponent<platform::Animator>();
  animator->defaultState = "Move";
  // The default state is set after the component was added, so the object is switched off and on
  // to make the animator restart into it.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(animator->currentState(), "Move");
  // Taken after the first restart, so the later check counts just the one that follows.
  const int starts = animator->restartCount();
  animator->AddTransition("Win", "Dance");
  animator->SetTrigger("Win");
  animator->SetFloat("Speed", 0.7f);
  // The trigger is used up at the start of the step and the whole 0.5 s then counts for Dance,
  // hence a state time of 0.5 and a trigger that reads false.
  engine.Step(0.5);
  EXPECT_EQ(animator->currentState(), "Dance");
  EXPECT_FALSE(animator->GetTrigger("Win"));
  EXPECT_NEAR(animator->stateTime(), 0.5, 1e-9);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(animator->currentState(), "Move");
  EXPECT_EQ(animator->restartCount(), starts + 1);
  EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
}

}  // namespace

namespace {

constexpr double kFrame = 1.0 / 60;

// Leans the torso by one radian a second, for half a second.
void EvaluateLeanForward(const platform::ClipInput& in, platform::BodyPose& out) {
  // The angle equals the clip time, so a pose tells which moment of the clip it shows: 0.5 radians
  // means 0.5 s.
  out[platform::BodySegment::Torso] = glm::angleAxis(static_cast<float>(in.time), glm::vec3(1, 0, 0));
}
const platform::AnimationClip kHalfSecond{"HalfSecond", 0.5, nullptr, &EvaluateLeanForward};

// The body states are registered before the object is switched off and on, so the restart already
// finds them. Tests therefore begin one frame into Move with a real pose to compare against.
struct BodyController : ::testing::Test {
  BodyController() {
    object = engine.CreateObject("Body");
    animator = object->AddComponent<platform::Animator>();
    platform::AddBodyStates(*animator);
    object->SetActive(false);
    object->SetActive(true);
    engine.Step(kFrame);  // shows the first pose
  }
  platform::Engine engine;
  platform::SceneObject* object = nullptr;
  platform::Animator* animator = nullptr;
};

TEST_F(BodyController, StartsInMoveAndChangesStateByTriggerAndByPlay) {
  EXPECT_EQ(animator->currentState(), "Move");
  ASSERT_NE(animator->currentClip(), nullptr);
  EXPECT_EQ(animator->currentClip()->name, "Move");
  animator->Play("Sit");
  engine.RunFrames(30);
  EXPECT_EQ(animator->currentState(), "Sit");
  EXPECT_EQ(animator->currentClip()->name, "Sit");
  animator->SetTrigger("StandTrigger");
  engine.Step(kFrame);
  EXPECT_EQ(animator->currentState(), "Move");
  EXPECT_FALSE(animator->GetTrigger("StandTrigger"));
  // The transition is taken before time advances, so Move already holds the full frame.
  EXPECT_NEAR(animator->stateTime(), kFrame, 1e-9);
}

TEST_F(BodyController, EveryOneShotGoesBackToMoveWhenItEnds) {
  std::vector<std::string_view> oneShots(platform::kCelebrationStates.begin(), platform::kCelebrationStates.end());
  oneShots.insert(oneShots.end(), platform::kCatwalkPoseStates.begin(), platform::kCatwalkPoseStates.end());
  for (std::string_view name : oneShots) {
    SCOPED_TRACE(std::string(name));
    animator->Play(name);
    // Copied now, because currentClip() belongs to Move once the one-shot has ended. The loop
    // stops at the last frame before the end: for a length of 2 s that is 119 frames, as the 120th
    // would reach it. The 1e-9 absorbs rounding in the summed time.
    const double length = animator->currentClip()->length;
    EXPECT_GT(length, 1.0);
    EXPECT_LE(length, platform::kLongestOneShot);
    while (animator->stateTime() + kFrame < length - 1e-9) engine.Step(kFrame);
    EXPECT_EQ(animator->currentState(), name);
    // Two frames, not one, since rounding may leave the state time a hair short of the length
    // after the first.
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(animator->currentState(), "Move");
  }
}

// Three steps of 0.2 s make 0.6 s against a clip of 0.5 s, so Wait must start with the 0.1 s left
// over instead of zero.
TEST(Animator, AOneShotHandsTheRestOfTheStepToItsNextState) {
  platform::Engine engine;
  auto* animator = engine.CreateObject("Body")->AddComponent<platform::Animator>();
  animator->AddState("Bow", &kHalfSecond, "Wait");
  animator->AddState("Wait", nullptr);
  animator->AddState("Hold", &kHalfSecond);
  animator->Play("Bow");
  engine.Step(0.2);
  engine.Step(0.2);
  EXPECT_EQ(animator->currentState(), "Bow");
  engine.Step(0.2);
  EXPECT_EQ(animator->currentState(), "Wait") << "a next state without a clip is still entered";
  EXPECT_NEAR(animator->stateTime(), 0.1, 1e-9);
  // Without a next state a one-shot stays, holding its last pose.
  animator->Play("Hold");
  // Without a blend the pose is purely that of Hold, so its angle can be checked. The clip time
  // stops at 0.5 s, which gives 0.5 radians however long the state runs on.
  animator->transitionTime = 0;
  engine.RunFrames(60);
  EXPECT_EQ(animator->currentState(), "Hold");
  const float lean = glm::angle(animator->pose()[platform::BodySegment::Torso]);
  EXPECT_NEAR(lean, 0.5f, 1e-4f);
}

TEST_F(BodyController, RestartGoesBackToMoveAndClearsSpeed) {
  animator->SetFloat("Speed", 1.0f);
  animator->Play("Dance");
  engine.RunFrames(20);
  const int starts = animator->restartCount();
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(animator->currentState(), "Move");
  EXPECT_EQ(animator->restartCount(), starts + 1);
  EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
  // Exactly zero, as no step has run since the restart.
  EXPECT_EQ(animator->stateTime(), 0.0);
}

TEST_F(BodyController, AnUnknownStateIsEnteredWithTheRestPoseAndOneLogLine) {
  testsupport::LogCapture log;
  // With a blend, the first frame would still carry part of the Move pose and differ from the rest
  // pose.
  animator->transitionTime = 0;
  animator->Play("Moonwalk");
  engine.Step(kFrame);
  EXPECT_EQ(animator->currentState(), "Moonwalk");
  EXPECT_EQ(animator->currentClip(), nullptr);
  EXPECT_LT(platform::MaxRotationDifference(animator->pose(), platform::BodyPose{}), 1e-6f);
  EXPECT_EQ(log.Count(platform::log::Level::Warning, "Moonwalk"), 1);
}

// No state has a clip here, so playing an unregistered name is normal use and gives no warning,
// unlike on an animator that has body states.
TEST(Animator, ANameOnlyControllerMakesNoPoseAndLogsNothing) {
  testsupport::LogCapture log;
  platform::Engine engine;
  auto* animator = engine.CreateObject("Dress")->AddComponent<platform::Animator>();
  animator->defaultState = "Move";
  animator->Play("Dance");
  engine.RunFrames(10);
  EXPECT_EQ(animator->currentState(), "Dance");
  EXPECT_FALSE(animator->hasClips());
  EXPECT_TRUE(log.lines().empty());
}

// The largest change of any joint between two consecutive frames over `frames` frames.
struct FrameSteps {
  // The two maxima are kept apart and may come from different frames.
  float rotation = 0;
  float hips = 0;
};
FrameSteps LargestFrameStep(platform::Engine& engine, const platform::Animator& animator, int frames) {
  FrameSteps worst;
  // A copy, so that it still holds the earlier frame after the engine has stepped.
  platform::BodyPose before = animator.pose();
  for (int i = 0; i < frames; ++i) {
    engine.Step(kFrame);
    worst.rotation = std::max(worst.rotation, platform::MaxRotationDifference(before, animator.pose()));
    worst.hips = std::max(worst.hips, platform::HipsDistance(before, animator.pose()));
    before = animator.pose();
  }
  return worst;
}

// A joint never turns more than this in one frame at 60 frames a second (a running knee
// comes closest), nor do the hips move further.
constexpr float kMaxTurnPerFrame = 0.5f;
// Both limits hold for steps of kFrame; a longer step would allow more movement.
constexpr float kMaxHipsPerFrame = 0.08f;

TEST_F(BodyController, ChangingStateBlendsWhereSnappingWouldJump) {
  struct Case {
    const char* from;
    const char* to;
    float speed;
  };
  const Case cases[] = {{"Move", "Dance", 1.0f}, {"Sit", "Move", 0.0f}, {"Move", "Spin", 0.5f}, {"Wave", "Run", 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    // The run with 0 is the control: it shows that the two states really lie far apart, so the
    // smooth result at 0.15 s comes from the blend.
    for (float transition : {0.15f, 0.0f}) {
      animator->transitionTime = transition;
      animator->SetFloat("Speed", c.speed);
      animator->Play(c.from);
      // Lets the from state settle, so its own blend does not mix into the pose taken next.
      engine.RunFrames(40);
      const platform::BodyPose before = animator->pose();
      animator->Play(c.to);
      engine.Step(kFrame);
      const float turn = platform::MaxRotationDifference(before, animator->pose());
      const float hips = platform::HipsDistance(before, animator->pose());
      if (transition > 0) {
        EXPECT_LT(turn, kMaxTurnPerFrame);
        EXPECT_LT(hips, kMaxHipsPerFrame);
        // Thirty frames are 0.5 s, which outlasts the 0.15 s blend and so covers its end too.
        const FrameSteps rest = LargestFrameStep(engine, *animator, 30);
        EXPECT_LT(rest.rotation, kMaxTurnPerFrame);
        EXPECT_LT(rest.hips, kMaxHipsPerFrame);
      } else {
        EXPECT_TRUE(turn > kMaxTurnPerFrame || hips > kMaxHipsPerFrame) << "the cases must be far apart";
      }
    }
  }
}

TEST_F(BodyController, OneShotEndsAndRestartsDoNotJumpEither) {
  animator->Play("Cheer");
  // The scan includes the blend into Cheer, its end and the blend into Move; 200 frames are about
  // 3.3 s, and the state check confirms that this was enough.
  FrameSteps steps = LargestFrameStep(engine, *animator, 200);  // to its end and on into Move
  EXPECT_EQ(animator->currentState(), "Move");
  EXPECT_LT(steps.rotation, kMaxTurnPerFrame);
  EXPECT_LT(steps.hips, kMaxHipsPerFrame);
  // A restart in the middle of a jump, then a celebration right away (what a character's
  // refresh does).
  animator->Play("Jump");
  engine.RunFrames(40);
  const platform::BodyPose before = animator->pose();
  object->SetActive(false);
  object->SetActive(true);
  // No step runs between the restart and this call, so the blend has to start from the jump pose
  // last shown, not from Move or the rest pose.
  animator->Play("Cute");
  engine.Step(kFrame);
  EXPECT_LT(platform::MaxRotationDifference(before, animator->pose()), kMaxTurnPerFrame);
  EXPECT_LT(platform::HipsDistance(before, animator->pose()), kMaxHipsPerFrame);
}

// Each run builds its own engine, so nothing carries over. Speed eases up from frame 0 and down
// from frame 120, and Dance cuts in at 150, so damping, blending and a state change are all
// covered. The poses are compared without tolerance, and the printed index is the first frame that
// differs.
TEST(Animator, TheSameCallsGiveTheSamePoses) {
  auto run = [] {
    platform::Engine engine;
    auto* animator = engine.CreateObject("Body")->AddComponent<platform::Animator>();
    platform::AddBodyStates(*animator);
    animator->Play("Move");
    std::vector<platform::BodyPose> poses;
    for (int i = 0; i < 240; ++i) {
      animator->SetFloat("Speed", i < 120 ? 1.0f : 0.0f, 0.1f, static_cast<float>(kFrame));
      if (i == 150) animator->Play("Dance");
      engine.Step(kFrame);
      poses.push_back(animator->pose());
    }
    return poses;
  };
  const auto a = run();
  const auto b = run();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t s = 0; s < platform::kBodySegmentCount; ++s) ASSERT_EQ(a[i].rotations[s], b[i].rotations[s]) << i;
    ASSERT_EQ(a[i].hipsOffset, b[i].hipsOffset) << i;
  }
}

}  // namespace
