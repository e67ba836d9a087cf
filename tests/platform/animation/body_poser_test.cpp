#include "platform/animation/body_poser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/animation_clip.h"
#include "platform/animation/body_clips.h"
#include "platform/engine/engine.h"
#include "tests/support/body_figure.h"

using platform::BodyPose;
using platform::BodyPoser;
using platform::BodySegment;
using platform::BodySide;
using testsupport::BodyFigure;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

glm::vec3 Direction(const glm::vec3& from, const glm::vec3& to) { return glm::normalize(to - from); }

}  // namespace

// The clips are written in words (forward, out, left); these pin the words to the body.
TEST(BodyPoser, TheNamedDirectionsMoveTheBodyTheWayTheySay) {
  const glm::vec3 ahead(0, 0, 1), up(0, 1, 0), left(-1, 0, 0);
  {
    BodyPose pose;
    BodyPoser(pose).Arm(BodySide::Left, 90, 0).Arm(BodySide::Right, 0, 90);
    const BodyFigure f(pose);
    ExpectNear(Direction(f.Joint(BodySegment::UpperArmL), f.Hand(BodySegment::LowerArmL)), ahead, 1e-4f);
    ExpectNear(Direction(f.Joint(BodySegment::UpperArmR), f.Hand(BodySegment::LowerArmR)), -left, 1e-4f);
  }
  {
    BodyPose pose;
    BodyPoser(pose).Arm(BodySide::Right, 180, 0).Arm(BodySide::Left, 0, 0, 90);
    const BodyFigure f(pose);
    ExpectNear(Direction(f.Joint(BodySegment::UpperArmR), f.Hand(BodySegment::LowerArmR)), up, 1e-4f);
    // An elbow bent by 90 puts the forearm ahead.
    ExpectNear(Direction(f.Joint(BodySegment::LowerArmL), f.Hand(BodySegment::LowerArmL)), ahead, 1e-4f);
  }
  {
    // Curling brings the hand to the middle whatever the bend.
    for (float elbow : {0.0f, 60.0f, 120.0f}) {
      BodyPose plain, curled;
      BodyPoser(plain).Arm(BodySide::Left, 30, 0, elbow);
      BodyPoser(curled).Arm(BodySide::Left, 30, 0, elbow, 40);
      EXPECT_GT(BodyFigure(curled).Hand(BodySegment::LowerArmL).x, BodyFigure(plain).Hand(BodySegment::LowerArmL).x + 0.05f)
          << elbow;
    }
  }
  {
    BodyPose pose;
    BodyPoser(pose).Hips({0, 0, 0}, 0, 90).Leg(BodySide::Left, 90);
    const BodyFigure f(pose);
    // Turned to its left, the body faces -x; the left leg swung forward points there too.
    ExpectNear(f.Point(BodySegment::Head, {0, 0, 1}) - f.Joint(BodySegment::Head), left, 1e-4f);
    ExpectNear(Direction(f.Joint(BodySegment::UpperLegL), f.Joint(BodySegment::LowerLegL)), left, 1e-4f);
  }
  {
    BodyPose pose;
    BodyPoser(pose).Spine(BodySegment::Torso, 30).Spine(BodySegment::Head, 0, 0, 20);
    const BodyFigure f(pose);
    EXPECT_GT(f.Joint(BodySegment::Head).z, 0.1f) << "leaning forward";
    EXPECT_LT(f.Point(BodySegment::Head, {0, 0.2f, 0}).x, f.Joint(BodySegment::Head).x - 0.05f) << "tilting left";
  }
}

// The body's sides are the scene's: an object's right is its local +x (scene.h), so the
// ...L segments hang on the other side, and every clip's "left" and "right" mean that.
TEST(BodyPoser, TheBodysLeftIsTheSideOppositeTheScenesRight) {
  platform::Engine engine;
  platform::SceneObject* body = engine.CreateObject("Body");
  body->SetEulerAngles({0, 30, 0});
  platform::BuildBodySkeleton(*body);
  auto across = [&](const char* path) { return glm::dot(body->Find(path)->WorldPosition() - body->WorldPosition(), body->Right()); };
  EXPECT_LT(across("Hips/Torso/UpperArmL"), -0.1f);
  EXPECT_GT(across("Hips/Torso/UpperArmR"), 0.1f);
  EXPECT_LT(across("Hips/UpperLegL/LowerLegL/FootL"), -0.03f);
  EXPECT_GT(across("Hips/UpperLegR/LowerLegR/FootR"), 0.03f);
  EXPECT_EQ(platform::SideSign(BodySide::Left), -1.0f);
  EXPECT_EQ(platform::SideSign(BodySide::Right), 1.0f);

  // In the body's own frame the right is +x.
  {
    BodyPose pose;
    BodyPoser(pose).Hips({0, 0, 0}, 0, 30).Arm(BodySide::Left, 0, 90).Arm(BodySide::Right, 0, 90);
    const BodyFigure f(pose);
    EXPECT_LT(f.Point(BodySegment::Head, {0, 0, 1}).x, f.Joint(BodySegment::Head).x - 0.4f) << "turning left faces -x";
    EXPECT_LT(f.Hand(BodySegment::LowerArmL).x, -0.5f) << "the left arm raised out points to -x";
    EXPECT_GT(f.Hand(BodySegment::LowerArmR).x, 0.5f);
  }
  {
    BodyPose pose;
    BodyPoser(pose).Hips({0, 0, 0}, 0, 0, 10).Spine(BodySegment::Torso, 0, 0, 10);
    const BodyFigure f(pose);
    EXPECT_LT(f.Joint(BodySegment::Head).x, -0.05f) << "tilting left leans the top to -x";
    EXPECT_LT(f.Joint(BodySegment::UpperLegL).y, f.Joint(BodySegment::UpperLegR).y) << "and drops the left hip";
  }
  // The wave waves the left hand high on the -x side, the right hand (a bag's) resting on
  // the hip.
  const platform::AnimationClip* wave = platform::FindBodyClip("Wave");
  ASSERT_NE(wave, nullptr);
  BodyPose pose;
  wave->evaluate(platform::ClipInput{1.2, 0, 0}, pose);
  const BodyFigure f(pose);
  EXPECT_GT(f.Hand(BodySegment::LowerArmL).y, f.Joint(BodySegment::Head).y);
  EXPECT_LT(f.Hand(BodySegment::LowerArmL).x, -0.2f);
  EXPECT_LT(f.Hand(BodySegment::LowerArmR).y, f.Joint(BodySegment::UpperArmR).y - 0.2f);
  EXPECT_GT(f.Hand(BodySegment::LowerArmR).x, 0.0f);
}

TEST(BodyPoser, APlantedFootReachesItsTargetWithTheKneeForwardAndTheSoleLevel) {
  struct Case {
    glm::vec3 hipsOffset;
    float hipsTurn;
    float hipsTilt;
    glm::vec3 ankleShift;
  };
  const Case cases[] = {
      {{0, -0.1f, 0}, 0, 0, {0, 0, 0}},             // a squat
      {{0.05f, -0.06f, 0}, 20, 8, {0, 0, 0}},       // hips swayed and turned over planted feet
      {{0, -0.04f, 0}, 0, 0, {0, 0.1f, 0.2f}},      // a foot stepping forward, lifted
      {{0, -0.3f, 0.02f}, -15, -5, {-0.05f, 0, -0.2f}},  // a deep curtsy, foot behind
  };
  for (const Case& c : cases) {
    for (BodySide side : {BodySide::Left, BodySide::Right}) {
      BodyPose pose;
      BodyPoser p(pose);
      p.Hips(c.hipsOffset, 0, c.hipsTurn, c.hipsTilt);
      const glm::vec3 target = BodyPoser::RestAnkle(side) + c.ankleShift;
      p.PlantFoot(side, target);
      const BodyFigure f(pose);
      const BodySegment foot = side == BodySide::Left ? BodySegment::FootL : BodySegment::FootR;
      const BodySegment knee = side == BodySide::Left ? BodySegment::LowerLegL : BodySegment::LowerLegR;
      const BodySegment hip = side == BodySide::Left ? BodySegment::UpperLegL : BodySegment::UpperLegR;
      ExpectNear(f.Joint(foot), target, 1e-3f);
      const glm::vec3 midpoint = (f.Joint(hip) + f.Joint(foot)) * 0.5f;
      // Turning left turns the front away from +x, the body's right.
      glm::vec3 facing = glm::angleAxis(glm::radians(-c.hipsTurn), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
      EXPECT_GT(glm::dot(f.Joint(knee) - midpoint, facing), 0.0f) << "the knee bends forward";
      // The sole stays level and ahead.
      ExpectNear(f.turns[platform::Index(foot)] * glm::vec3(0, 0, 1), glm::vec3(0, 0, 1), 1e-3f);
    }
  }
}

TEST(BodyPoser, AnAnkleOutOfReachStretchesTheLegWithoutBreakingIt) {
  for (float lift : {0.05f, 0.2f, 1.0f}) {
    BodyPose pose;
    BodyPoser(pose).Hips({0, lift, 0}).PlantFoot(BodySide::Left, BodyPoser::RestAnkle(BodySide::Left));
    const BodyFigure f(pose);
    const float legLength = platform::kUpperLegLength + platform::kLowerLegLength;
    const float reach = glm::length(f.Joint(BodySegment::FootL) - f.Joint(BodySegment::UpperLegL));
    EXPECT_LE(reach, legLength + 1e-4f);
    EXPECT_GT(reach, 0.99f * legLength) << "nearly straight";
    for (const glm::quat& q : pose.rotations) EXPECT_NEAR(glm::length(q), 1.0f, 1e-4f);
    // Pointing at the target below.
    EXPECT_LT(f.Joint(BodySegment::FootL).y, f.Joint(BodySegment::UpperLegL).y - 0.7f);
  }
}

TEST(BodyPoser, TheQuickSinesMatchTheLibrarysEverywhere) {
  namespace motion = platform::motion;
  for (float x = -40.0f; x <= 40.0f; x += 0.0137f) {
    ASSERT_NEAR(motion::Sin(x), std::sin(x), 1e-5f) << x;
    ASSERT_NEAR(motion::Cos(x), std::cos(x), 1e-5f) << x;
    float s = 0, c = 0;
    motion::HalfSinCos(x, s, c);
    // The half angle may come out a full turn away: the same rotation, both signs flipped.
    const float sign = std::cos(x * 0.5f) * c < 0 ? -1.0f : 1.0f;
    ASSERT_NEAR(sign * s, std::sin(x * 0.5f), 1e-5f) << x;
    ASSERT_NEAR(sign * c, std::cos(x * 0.5f), 1e-5f) << x;
  }
  for (double t : {0.0, 0.25, 3.7, 1234.5}) {
    EXPECT_NEAR(motion::Osc(t, 0.3f, 0.1f), std::sin(motion::kTau * (t * 0.3 + 0.1)), 1e-4) << t;
    EXPECT_GE(motion::Frac(t - 7.3), 0.0);
    EXPECT_LT(motion::Frac(t - 7.3), 1.0);
  }
}
