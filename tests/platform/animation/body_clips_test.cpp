/*
 * Checks the body clips as functions of time, cycle and speed, and once more through a running
 * Animator. The tests sample clips into BodyPose values, then either compare two poses by their
 * largest rotation and hips difference, or build a BodyFigure from a pose and read where its
 * joints end up. Stepping clips take their phase from a cycle that grows with speed, so the
 * sampling helper has to accumulate it frame by frame. Each test builds its own poses and shares
 * no state with the others.
 */
#include "platform/animation/body_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "tests/support/body_figure.h"

using platform::AnimationClip;
using platform::BodyPose;
using platform::BodySegment;
using platform::ClipInput;
using testsupport::BodyFigure;

namespace {

constexpr double kFrame = 1.0 / 60;

BodyPose Evaluate(const AnimationClip& clip, double time, double cycle = 0, float speed = 0) {
  BodyPose pose;
  clip.evaluate(ClipInput{time, cycle, speed}, pose);
  return pose;
}

const AnimationClip& Clip(std::string_view name) {
  const AnimationClip* clip = platform::FindBodyClip(name);
  EXPECT_NE(clip, nullptr) << name;
  return *clip;
}

// The poses of a clip at 60 frames a second, its cycle counted the way a controller does.
std::vector<BodyPose> Frames(const AnimationClip& clip, double seconds, float speed) {
  std::vector<BodyPose> out;
  double cycle = 0;
  // Adding 1/60 again and again drifts a little, so the 1e-9 slack keeps the last sample: 4
  // seconds gives 241 poses, both ends included.
  for (double t = 0; t <= seconds + 1e-9; t += kFrame) {
    out.push_back(Evaluate(clip, t, cycle, speed));
    // Advanced after the pose is taken, so frame 0 has cycle 0. A clip without a cycleRate keeps
    // cycle 0 throughout.
    if (clip.cycleRate) cycle += kFrame * clip.cycleRate(speed);
  }
  return out;
}

// Takes the lower of the two ankles, so a result above some height means both feet are above it.
float LowestAnkle(const BodyPose& pose) {
  const BodyFigure f(pose);
  return std::min(f.Joint(BodySegment::FootL).y, f.Joint(BodySegment::FootR).y);
}

}  // namespace

TEST(BodyClips, EveryStateTheGameNamesHasAClipOfThatName) {
  std::set<std::string_view> names;
  for (const AnimationClip* clip : platform::BodyClips()) {
    // insert().second is false when the name is already in the set, which is how a duplicate shows
    // up.
    EXPECT_TRUE(names.insert(clip->name).second) << "twice: " << clip->name;
    EXPECT_NE(clip->evaluate, nullptr);
  }
  for (std::string_view loop : {"Idle", "Move", "Walk", "Run", "Strut", "Sit", "Capsule"}) {
    EXPECT_TRUE(Clip(loop).loops()) << loop;
  }
  for (std::string_view stepping : {"Move", "Walk", "Run", "Strut"}) EXPECT_NE(Clip(stepping).cycleRate, nullptr) << stepping;
  std::vector<std::string_view> oneShots(platform::kCelebrationStates.begin(), platform::kCelebrationStates.end());
  oneShots.insert(oneShots.end(), platform::kCatwalkPoseStates.begin(), platform::kCatwalkPoseStates.end());
  for (std::string_view name : oneShots) {
    EXPECT_FALSE(Clip(name).loops()) << name;
    EXPECT_LE(Clip(name).length, platform::kLongestOneShot) << name;
  }
  // The 7 is the number of looping names listed above. Names are unique by now, so equal counts
  // mean the catalogue holds no clip that these lists leave out; a new looping clip needs both its
  // name there and a higher number here.
  EXPECT_EQ(names.size(), oneShots.size() + 7);
}

TEST(BodyClips, MoveIsIdleAtRestWalkingAtHalfSpeedAndRunningAtFullSpeed) {
  const AnimationClip& move = Clip("Move");
  for (double t : {0.0, 0.37, 1.9, 4.25}) {
    for (double cycle : {0.0, 0.3, 2.8}) {
      SCOPED_TRACE(testing::Message() << "t " << t << " cycle " << cycle);
      const BodyPose idle = Evaluate(Clip("Idle"), t, cycle);
      const BodyPose walk = Evaluate(Clip("Walk"), t, cycle, 0.5f);
      const BodyPose run = Evaluate(Clip("Run"), t, cycle, 1.0f);
      // Exactly zero, not merely close: at speeds 0, 0.5 and 1 the blend must give the plain clip.
      // Time and cycle are the same on both sides, so a difference can only come from the
      // blending.
      EXPECT_EQ(platform::MaxRotationDifference(Evaluate(move, t, cycle, 0.0f), idle), 0.0f);
      EXPECT_EQ(platform::MaxRotationDifference(Evaluate(move, t, cycle, 0.5f), walk), 0.0f);
      EXPECT_EQ(platform::MaxRotationDifference(Evaluate(move, t, cycle, 1.0f), run), 0.0f);
      EXPECT_EQ(Evaluate(move, t, cycle, 1.0f).hipsOffset, run.hipsOffset);
      // In between it is neither.
      const BodyPose slow = Evaluate(move, t, cycle, 0.25f);
      EXPECT_GT(platform::MaxRotationDifference(slow, idle), 0.01f);
      EXPECT_GT(platform::MaxRotationDifference(slow, walk), 0.01f);
      const BodyPose fast = Evaluate(move, t, cycle, 0.8f);
      EXPECT_GT(platform::MaxRotationDifference(fast, walk), 0.01f);
      EXPECT_GT(platform::MaxRotationDifference(fast, run), 0.01f);
    }
  }
  // Faster means quicker steps.
  EXPECT_GT(move.cycleRate(1.0f), move.cycleRate(0.5f));
  EXPECT_GT(move.cycleRate(0.5f), move.cycleRate(0.1f));
}

TEST(BodyClips, EveryClipMovesSmoothlyAndStaysWhole) {
  // Limits on the change between neighbouring frames. At 60 frames a second, 0.08 lets the hips
  // travel at most 4.8 units a second.
  constexpr float kMaxTurnPerFrame = 0.5f, kMaxHipsPerFrame = 0.08f;
  for (const AnimationClip* clip : platform::BodyClips()) {
    // Speed is varied only for clips that have a cycleRate; the others are sampled once, at 0.
    const std::vector<float> speeds = clip->cycleRate ? std::vector<float>{0.0f, 0.3f, 0.7f, 1.0f} : std::vector<float>{0.0f};
    for (float speed : speeds) {
      SCOPED_TRACE(testing::Message() << clip->name << " at speed " << speed);
      // A loop is sampled for 5 seconds, a one-shot for just its own length.
      const auto frames = Frames(*clip, clip->loops() ? 5.0 : clip->length, speed);
      for (size_t i = 0; i < frames.size(); ++i) {
        for (const glm::quat& q : frames[i].rotations) ASSERT_NEAR(glm::length(q), 1.0f, 1e-3f) << "frame " << i;
        // A NaN or an infinity in one component carries through the sum, so one check covers all
        // three.
        ASSERT_TRUE(std::isfinite(frames[i].hipsOffset.x + frames[i].hipsOffset.y + frames[i].hipsOffset.z));
        // The first frame has no predecessor, and i - 1 would wrap around because i is unsigned.
        if (i == 0) continue;
        ASSERT_LT(platform::MaxRotationDifference(frames[i - 1], frames[i]), kMaxTurnPerFrame) << "frame " << i;
        ASSERT_LT(platform::HipsDistance(frames[i - 1], frames[i]), kMaxHipsPerFrame) << "frame " << i;
      }
      // Loops must look alive: something moves.
      float moved = 0;
      for (const BodyPose& pose : frames) moved = std::max(moved, platform::MaxRotationDifference(frames[0], pose));
      EXPECT_GT(moved, 0.05f);
    }
  }
}

TEST(BodyClips, OneShotsRiseOutOfTheCalmStanceAndSettleBackIntoIt) {
  std::vector<std::string_view> oneShots(platform::kCelebrationStates.begin(), platform::kCelebrationStates.end());
  oneShots.insert(oneShots.end(), platform::kCatwalkPoseStates.begin(), platform::kCatwalkPoseStates.end());
  // The first one-shot's opening pose is the reference for all of them. Since every one-shot must
  // begin and end there, one can follow another without a visible jump.
  const BodyPose start = Evaluate(Clip(oneShots[0]), 0.0);
  for (std::string_view name : oneShots) {
    SCOPED_TRACE(std::string(name));
    const AnimationClip& clip = Clip(name);
    const BodyPose first = Evaluate(clip, 0.0);
    const BodyPose last = Evaluate(clip, clip.length);
    EXPECT_LT(platform::MaxRotationDifference(first, start), 1e-3f);
    EXPECT_LT(platform::MaxRotationDifference(last, start), 1e-3f);
    EXPECT_LT(platform::HipsDistance(last, start), 1e-4f);
    // And in between it is a real performance.
    float furthest = 0;
    for (double t = 0; t < clip.length; t += 0.05)
      furthest = std::max(furthest, platform::MaxRotationDifference(Evaluate(clip, t), start));
    EXPECT_GT(furthest, 0.8f) << "big enough to read from the back of the stage";
  }
}

TEST(BodyClips, FeetStayOnTheGroundExceptWhereTheyShouldLeaveIt) {
  // Standing clips keep the soles down, near where they stand.
  for (std::string_view name : {"Idle", "Capsule"}) {
    SCOPED_TRACE(std::string(name));
    for (const BodyPose& pose : Frames(Clip(name), 6.0, 0.0f)) {
      const BodyFigure f(pose);
      for (BodySegment foot : {BodySegment::FootL, BodySegment::FootR}) {
        EXPECT_NEAR(f.Joint(foot).y, platform::RestPositionInBody(foot).y, 0.01f);
        EXPECT_NEAR(f.Joint(foot).z, 0.0f, 0.01f);
      }
    }
  }
  // Walking and running never put a foot through the floor, and running leaves it.
  for (std::string_view name : {"Walk", "Run", "Strut"}) {
    SCOPED_TRACE(std::string(name));
    float highest = 0;
    for (const BodyPose& pose : Frames(Clip(name), 3.0, 1.0f)) {
      // The ankle rests 0.06 above the ground, so this allows a dip of less than 0.01 below its
      // standing height.
      EXPECT_GT(LowestAnkle(pose), 0.05f);
      highest = std::max(highest, LowestAnkle(pose));
    }
    if (name == "Run") {
      // The lower ankle has to rise past its 0.06 rest height in at least one frame, which only
      // happens with both feet off the ground. Walk and Strut are not held to this.
      EXPECT_GT(highest, 0.07f) << "both feet up at once";
    }
  }
  // The jump clears the ground by a good margin.
  float highest = 0;
  for (const BodyPose& pose : Frames(Clip("Jump"), Clip("Jump").length, 0.0f)) highest = std::max(highest, LowestAnkle(pose));
  EXPECT_GT(highest, 0.3f);
}

TEST(BodyClips, SittingLowersTheHipsOntoASeat) {
  for (const BodyPose& pose : Frames(Clip("Sit"), 4.0, 0.0f)) {
    const BodyFigure f(pose);
    EXPECT_NEAR(f.Joint(BodySegment::Hips).y, 0.49f, 0.02f);
    // Thighs level and ahead, shins down.
    const glm::vec3 knee = f.Joint(BodySegment::LowerLegL);
    EXPECT_NEAR(knee.y, f.Joint(BodySegment::UpperLegL).y, 0.05f);
    EXPECT_GT(knee.z, 0.3f);
    EXPECT_LT(f.Joint(BodySegment::FootL).y, knee.y - 0.3f);
  }
}

TEST(BodyClips, SpeedChangesKeepTheStepsGoingWithoutAJump) {
  platform::Engine engine;
  auto* animator = engine.CreateObject("Body")->AddComponent<platform::Animator>();
  platform::AddBodyStates(*animator);
  animator->Play("Move");
  // One step first, so that the pose kept for comparison already comes from Move.
  engine.Step(kFrame);
  platform::BodyPose before = animator->pose();
  float worst = 0;
  for (int i = 0; i < 360; ++i) {
    // Pushing the stick in and out, as a player does.
    const float target = (i / 45) % 2 ? 1.0f : 0.2f;
    // Set before the step, so the step poses the body with the newly damped speed rather than the
    // previous one.
    animator->SetFloat("Speed", target, 0.1f, static_cast<float>(kFrame));
    engine.Step(kFrame);
    worst = std::max(worst, platform::MaxRotationDifference(before, animator->pose()));
    before = animator->pose();
  }
  EXPECT_LT(worst, 0.5f);
  EXPECT_EQ(animator->currentState(), "Move");
}
