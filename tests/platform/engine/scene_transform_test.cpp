/*
 * Checks the rotation helpers and the conversions between local and world transforms in the scene
 * graph. Most checks set a value in one space and compare what is read in the other with a result
 * worked out by hand, within a tolerance, since the values pass through float quaternions. Angles
 * are in degrees, with z as forward, y as up and x as right. Later tests cover aiming, changing
 * parents and turning by limited steps, including the degenerate inputs: zero directions,
 * directions along the up axis and parenting that would form a loop.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "tests/support/log_capture.h"

using platform::Engine;
using platform::EulerFromRotation;
using platform::RotationFromEuler;
using platform::SceneObject;
using platform::Space;

namespace {

// Default tolerance per component; checks that read Euler angles back often pass a wider one,
// because the conversion loses more precision.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float eps = kEps) {
  // Each component may be off by up to eps on its own. A NaN component fails, since no comparison
  // with NaN holds.
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), glm::vec3(eps)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The same rotation: q and -q turn alike.
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so this
  // limit accepts a difference of up to about half a degree.
  if (std::abs(glm::dot(a, b)) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ (dot " << glm::dot(a, b) << ")";
}

// The object's own right, up and forward axes when it has no rotation.
const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

}  // namespace

TEST(EulerAngles, TurnAboutZThenXThenY) {
  // Single axes: positive yaw turns forward towards +x, positive pitch towards -y (down),
  // positive roll turns up towards -x.
  EXPECT_TRUE(Near(RotationFromEuler({0, 90, 0}) * kZ, kX));
  EXPECT_TRUE(Near(RotationFromEuler({90, 0, 0}) * kZ, -kY));
  EXPECT_TRUE(Near(RotationFromEuler({0, 0, 90}) * kY, -kX));
  // Two axes tell the order apart: x before y leaves the right axis on -z (y first would put
  // it on +y); z before x leaves the up axis on -x (x first would put it on +z).
  EXPECT_TRUE(Near(RotationFromEuler({90, 90, 0}) * kX, -kZ));
  EXPECT_TRUE(Near(RotationFromEuler({90, 90, 0}) * kZ, -kY));
  EXPECT_TRUE(Near(RotationFromEuler({90, 0, 90}) * kY, -kX));
  // The rightmost factor of a quaternion product turns first, so this spells out z, then x, then
  // y.
  EXPECT_TRUE(SameRotation(RotationFromEuler({30, 40, 50}), RotationFromEuler({0, 40, 0}) *
                                                                RotationFromEuler({30, 0, 0}) *
                                                                RotationFromEuler({0, 0, 50})));
}

TEST(EulerAngles, ReadBackInTheSameConventionWithinAFullTurn) {
  struct Case {
    glm::vec3 set;
    glm::vec3 read;
  };
  // A rotation has more than one set of angles, and the reading picks the one whose pitch is
  // within 90 degrees of level. {45, 180, 180} is the same rotation as {135, 0, 0} and must come
  // back in the first form. Negative pitches wrap: -30 reads as 330.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},           {{0, 180, 0}, {0, 180, 0}},     {{0, -90, 0}, {0, 270, 0}},
      {{30, 200, 10}, {30, 200, 10}},   {{-30, 45, -10}, {330, 45, 350}}, {{0, 360, 0}, {0, 0, 0}},
      {{89, 10, 20}, {89, 10, 20}},     {{0, 720.5f, 0}, {0, 0.5f, 0}},  {{45, 180, 180}, {45, 180, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.set.x << " " << c.set.y << " " << c.set.z);
    const glm::vec3 read = EulerFromRotation(RotationFromEuler(c.set));
    EXPECT_TRUE(Near(read, c.read, 2e-3f));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(read[i], 0.0f);
      // The upper end is excluded. Adding 360 to a tiny negative angle rounds to exactly 360 in
      // float, which would break this bound.
      EXPECT_LT(read[i], 360.0f);
    }
  }
}

TEST(EulerAngles, StraightUpOrDownReadsBackAsTheSameRotation) {
  // At a pitch of +-90 yaw and roll turn about the same axis; the reading puts it all in yaw.
  const glm::vec3 cases[] = {{90, 0, 0}, {90, 30, 20}, {-90, 0, 0}, {270, 100, 40}, {90, 180, 0}};
  for (const glm::vec3& set : cases) {
    SCOPED_TRACE(testing::Message() << set.x << " " << set.y << " " << set.z);
    const glm::vec3 read = EulerFromRotation(RotationFromEuler(set));
    // The angles themselves may differ from those set, so the rotations they build are compared
    // instead.
    EXPECT_TRUE(SameRotation(RotationFromEuler(read), RotationFromEuler(set)));
    EXPECT_NEAR(read.z, 0.0f, 1e-3f);
  }
  // At pitch 90 roll works against yaw, so 30 - 20 = 10 is left; at -90, read as 270, the two add
  // up to 30 + 20 = 50.
  EXPECT_TRUE(Near(EulerFromRotation(RotationFromEuler({90, 30, 20})), {90, 10, 0}, 2e-3f));
  EXPECT_TRUE(Near(EulerFromRotation(RotationFromEuler({-90, 30, 20})), {270, 50, 0}, 2e-3f));
  // A half turn about x reads as its equal: turned round and upside down.
  EXPECT_TRUE(SameRotation(RotationFromEuler(EulerFromRotation(RotationFromEuler({180, 0, 0}))),
                           RotationFromEuler({180, 0, 0})));
}

class WorldTransform : public ::testing::Test {
 protected:
  // A holder at (10, 0, 0), turned 90 degrees about y and scaled 2: its local +x is world -z.
  WorldTransform() {
    holder->transform.localPosition = {10, 0, 0};
    holder->transform.localRotation = RotationFromEuler({0, 90, 0});
    holder->transform.localScale = glm::vec3(2);
  }
  // Members are initialised in the order they are declared, so the engine must stand before the
  // objects it creates, and the holder before the child that hangs from it.
  Engine engine;
  SceneObject* holder = engine.CreateObject("Holder");
  SceneObject* child = engine.CreateObject("Child", holder);
};

TEST_F(WorldTransform, SetWorldReadsBackAndGivesTheExpectedLocal) {
  child->SetWorldPosition({10, 0, -4});
  // The offset from the holder is (0, 0, -4). Undoing its turn makes that (4, 0, 0), and undoing
  // its scale of 2 leaves (2, 0, 0).
  EXPECT_TRUE(Near(child->transform.localPosition, {2, 0, 0}));
  EXPECT_TRUE(Near(child->WorldPosition(), {10, 0, -4}));

  child->SetWorldRotation(RotationFromEuler({0, 180, 0}));
  // The holder already supplies 90 of the 180 degrees, so 90 remain for the child.
  EXPECT_TRUE(Near(child->LocalEulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(Near(child->EulerAngles(), {0, 180, 0}));
  EXPECT_TRUE(Near(child->Forward(), -kZ));

  child->SetEulerAngles({20, 30, 40});
  EXPECT_TRUE(Near(child->EulerAngles(), {20, 30, 40}, 1e-3f));
  // A world rotation is the parent's world rotation times the local one, in that order; swapping
  // the factors would give another rotation here.
  EXPECT_TRUE(SameRotation(holder->WorldRotation() * child->transform.localRotation, RotationFromEuler({20, 30, 40})));
  child->SetLocalEulerAngles({0, 0, 10});
  EXPECT_TRUE(Near(child->LocalEulerAngles(), {0, 0, 10}, 1e-3f));
}

TEST_F(WorldTransform, DeepChainUnderRotatedScaledParents) {
  SceneObject* grandchild = engine.CreateObject("Grandchild", child);
  child->transform.localPosition = {0, 1, 0};
  child->transform.localRotation = RotationFromEuler({90, 0, 0});
  // The uneven scale lies between two rotations, so the inverse must undo position, rotation and
  // scale of each level in the right order to hit the target.
  child->transform.localScale = {1, 3, 1};
  const glm::vec3 target(-3, 7, 5);
  grandchild->SetWorldPosition(target);
  EXPECT_TRUE(Near(grandchild->WorldPosition(), target));
  // An object's own world position is the origin of its local space.
  EXPECT_TRUE(Near(grandchild->InverseTransformPoint(target), {0, 0, 0}));
  // The grandchild's local position is a point in the child's space, so the child must map it to
  // the same target.
  EXPECT_TRUE(Near(child->TransformPoint(grandchild->transform.localPosition), target));
  const glm::quat turn = RotationFromEuler({10, 250, 30});
  grandchild->SetWorldRotation(turn);
  // The scales above must not leak into the world rotation, the child's factor of 3 along one axis
  // included.
  EXPECT_TRUE(SameRotation(grandchild->WorldRotation(), turn));
}

TEST_F(WorldTransform, LossyScaleMultipliesAlongTheObjectsAxes) {
  child->transform.localScale = {1, 2, 3};
  // The holder's uniform 2 applies to each axis: (1, 2, 3) becomes (2, 4, 6).
  EXPECT_TRUE(Near(child->LossyScale(), {2, 4, 6}));
  // A non-uniform parent under a quarter turn: the child's x lies along the parent's z.
  holder->transform.localScale = {1, 5, 7};
  child->transform.localRotation = RotationFromEuler({0, 90, 0});
  child->transform.localScale = glm::vec3(1);
  // The child's x takes the parent's z scale of 7, y keeps 5, and the child's z lies along the
  // parent's x and takes 1.
  EXPECT_TRUE(Near(child->LossyScale(), {7, 5, 1}));
}

TEST_F(WorldTransform, TransformPointAndDirection) {
  const glm::vec3 local(1, 2, 3);
  const glm::vec3 world = holder->TransformPoint(local);
  // Scaling by 2 gives (2, 4, 6); the quarter turn sends x to -z and z to x, giving (6, 4, -2);
  // the holder's position is added last.
  EXPECT_TRUE(Near(world, glm::vec3(10, 0, 0) + glm::vec3(6, 4, -2)));
  EXPECT_TRUE(Near(holder->InverseTransformPoint(world), local));
  // Directions turn but neither move nor scale.
  EXPECT_TRUE(Near(holder->TransformDirection(kX), -kZ));
  EXPECT_TRUE(Near(holder->InverseTransformDirection(-kZ), kX));
  EXPECT_TRUE(Near(holder->Right(), -kZ));
  EXPECT_TRUE(Near(holder->Forward(), kX));
  EXPECT_TRUE(Near(holder->Up(), kY));
}

TEST_F(WorldTransform, TranslateInSelfSpaceFollowsTheWorldRotationUnscaled) {
  child->transform.localRotation = RotationFromEuler({0, 90, 0});  // facing world -z
  child->SetWorldPosition({10, 0, 0});
  // The step is one world unit, although under the holder's scale of 2 that is only half a unit of
  // local position.
  child->Translate({0, 0, 1}, Space::Self);
  EXPECT_TRUE(Near(child->WorldPosition(), {10, 0, -1}));
  child->Translate({0, 0, 1}, Space::World);
  EXPECT_TRUE(Near(child->WorldPosition(), {10, 0, 0}));
  child->Translate({1, 0, 0});  // self by default: right is world -x here
  EXPECT_TRUE(Near(child->WorldPosition(), {9, 0, 0}));
}

TEST_F(WorldTransform, RotateInSelfAndWorldSpace) {
  child->SetEulerAngles({90, 0, 0});  // looking down
  // A world turn is applied after the existing rotation, a self turn before it, which is why the
  // same angles give different results below.
  child->Rotate({0, 90, 0}, Space::World);
  EXPECT_TRUE(Near(child->Forward(), -kY));  // a turn about world y keeps it looking down
  EXPECT_TRUE(Near(child->Right(), -kZ));
  child->SetEulerAngles({90, 0, 0});
  child->Rotate({0, 90, 0}, Space::Self);  // about its own up, which now lies along world +z
  // The self turn takes forward from z to x first, and the pitch about x then leaves it there.
  EXPECT_TRUE(Near(child->Forward(), kX));
}

TEST(LookAt, PointsForwardAtTheTargetAlongEveryAxis) {
  Engine engine;
  SceneObject* parent = engine.CreateObject("Parent");
  // With a turned parent, LookAt must convert its world rotation to a local one; storing it
  // unconverted would fail the checks below.
  parent->transform.localRotation = RotationFromEuler({20, 70, 10});
  SceneObject* eye = engine.CreateObject("Eye", parent);
  eye->SetWorldPosition({1, 2, 3});
  const glm::vec3 directions[] = {kX, -kX, kZ, -kZ, kY, -kY, glm::normalize(glm::vec3(1, 1, 1))};
  for (const glm::vec3& d : directions) {
    SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
    eye->LookAt(glm::vec3(1, 2, 3) + d * 5.0f);
    EXPECT_TRUE(Near(eye->Forward(), d));
    // Holds for the vertical directions too, where world up is no help in choosing the object's
    // up.
    EXPECT_NEAR(glm::dot(eye->Up(), d), 0.0f, kEps);
    // Up cross forward gives right, as y cross z gives x; a mirrored basis would fail here.
    EXPECT_TRUE(Near(glm::cross(eye->Up(), eye->Forward()), eye->Right()));
    // Straight up or down there is no level right axis to ask for, so the roll checks leave those
    // two directions out.
    if (std::abs(d.y) < 0.99f) {
      EXPECT_NEAR(eye->Right().y, 0.0f, kEps);  // no roll
      EXPECT_GT(eye->Up().y, 0.0f);
    }
  }
  // Aiming turns the eye but must not move it.
  EXPECT_TRUE(Near(eye->WorldPosition(), {1, 2, 3}));
}

TEST(LookAt, StraightUpTiltsAboutTheCurrentRight) {
  Engine engine;
  SceneObject* eye = engine.CreateObject("Eye");
  eye->SetEulerAngles({0, 90, 0});  // right is world -z
  // The eye is at the origin, so the direction is parallel to world up and gives no right axis;
  // the current right, -z, must be kept. The result is pitch -90, read as 270, with the yaw of 90
  // unchanged.
  eye->LookAt({0, 10, 0});
  EXPECT_TRUE(Near(eye->Forward(), kY));
  EXPECT_TRUE(Near(eye->Right(), -kZ));
  EXPECT_TRUE(Near(eye->EulerAngles(), {270, 90, 0}, 1e-3f));
  // Its own position: nothing to look at.
  const glm::quat before = eye->WorldRotation();
  eye->LookAt(eye->WorldPosition());
  EXPECT_TRUE(SameRotation(eye->WorldRotation(), before));
  // A custom up: lying on its side.
  eye->LookAt({5, 0, 0}, kZ);
  EXPECT_TRUE(Near(eye->Forward(), kX));
  // The given up is already at right angles to the direction, so it is met exactly rather than
  // merely leaned towards.
  EXPECT_TRUE(Near(eye->Up(), kZ));
}

TEST(SetParent, WorldPositionStaysKeepsThePlaceInTheWorld) {
  Engine engine;
  SceneObject* player = engine.CreateObject("Player");
  player->transform.localPosition = {3, 0, 4};
  player->transform.localRotation = RotationFromEuler({0, 135, 0});
  player->transform.localScale = glm::vec3(2);
  SceneObject* camHolder = engine.CreateObject("CamHolder");
  camHolder->transform.localPosition = {1, 5, 1};
  camHolder->transform.localRotation = RotationFromEuler({30, 10, 0});
  // Both scales are uniform. An uneven parent scale combined with a rotation can shear, which a
  // position, rotation and scale cannot hold, so the place in the world could not be kept exactly.
  camHolder->transform.localScale = glm::vec3(3);

  camHolder->SetParent(player, true);
  EXPECT_EQ(camHolder->parent(), player);
  EXPECT_TRUE(Near(camHolder->WorldPosition(), {1, 5, 1}));
  EXPECT_TRUE(Near(camHolder->EulerAngles(), {30, 10, 0}, 1e-3f));
  EXPECT_TRUE(Near(camHolder->LossyScale(), glm::vec3(3)));
  // To stay at 3 in the world under a parent scaled by 2, the local scale must become 3 / 2 = 1.5.
  EXPECT_TRUE(Near(camHolder->transform.localScale, glm::vec3(1.5f)));

  // The player walks; the attached holder goes along, then is left where it was.
  player->Translate({0, 0, 2}, Space::World);
  const glm::vec3 carried = camHolder->WorldPosition();
  // The player moved by 2 along world z, and its scale does not enlarge the step for what it
  // carries.
  EXPECT_TRUE(Near(carried, {1, 5, 3}));
  camHolder->SetParent(nullptr, true);
  EXPECT_EQ(camHolder->parent(), nullptr);
  EXPECT_TRUE(Near(camHolder->WorldPosition(), carried));
  EXPECT_TRUE(Near(camHolder->EulerAngles(), {30, 10, 0}, 1e-3f));
  // Without a parent the local scale is the world scale, so 1.5 goes back to 3.
  EXPECT_TRUE(Near(camHolder->transform.localScale, glm::vec3(3)));
}

TEST(SetParent, WithoutWorldPositionStaysKeepsTheLocalTransform) {
  Engine engine;
  SceneObject* a = engine.CreateObject("A");
  a->transform.localPosition = {5, 0, 0};
  SceneObject* b = engine.CreateObject("B");
  b->transform.localPosition = {1, 1, 1};
  b->SetParent(a, false);
  EXPECT_TRUE(Near(b->transform.localPosition, {1, 1, 1}));
  EXPECT_TRUE(Near(b->WorldPosition(), {6, 1, 1}));
  // The second argument defaults to keeping the local transform: b returns to (1, 1, 1) instead of
  // staying at (6, 1, 1).
  b->SetParent(nullptr);
  EXPECT_TRUE(Near(b->WorldPosition(), {1, 1, 1}));
  // A refused parenting (under its own child) leaves everything as it was.
  SceneObject* c = engine.CreateObject("C", b);
  testsupport::LogCapture logs;
  // c hangs from b, so accepting this would close a loop in which no object has a root.
  b->SetParent(c, true);
  EXPECT_EQ(logs.Count(platform::log::Level::Error, "own descendant"), 1);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(c->parent(), b);
}

TEST(SetParent, AttachToHangsAtZeroWithIdentityRotationAndKeepsScale) {
  Engine engine;
  SceneObject* holder = engine.CreateObject("HatHolder");
  holder->transform.localPosition = {0, 1.7f, 0};
  holder->transform.localRotation = RotationFromEuler({0, 45, 0});
  SceneObject* hat = engine.CreateObject("Hat");
  hat->transform.localPosition = {9, 9, 9};
  hat->transform.localRotation = RotationFromEuler({10, 20, 30});
  hat->transform.localScale = glm::vec3(0.5f);
  // Position and rotation are reset relative to the new parent instead of being kept in either
  // space, so the hat takes the holder's place and facing; its own scale stays.
  hat->AttachTo(holder);
  EXPECT_EQ(hat->parent(), holder);
  EXPECT_TRUE(Near(hat->transform.localPosition, {0, 0, 0}));
  // The quaternion's four values start with w, so this is the identity.
  EXPECT_TRUE(SameRotation(hat->transform.localRotation, glm::quat(1, 0, 0, 0)));
  EXPECT_TRUE(Near(hat->transform.localScale, glm::vec3(0.5f)));
  EXPECT_TRUE(Near(hat->WorldPosition(), {0, 1.7f, 0}));
  EXPECT_TRUE(SameRotation(hat->WorldRotation(), holder->WorldRotation()));
}

TEST(Rotations, LookRotationFacesAlongTheDirectionWithUpLeaningUp) {
  using platform::LookRotation;
  // The direction need not have unit length.
  EXPECT_TRUE(Near(LookRotation({3, 0, 0}) * kZ, kX));
  EXPECT_TRUE(Near(LookRotation({3, 0, 0}) * kY, kY));
  EXPECT_TRUE(SameRotation(LookRotation({0, 0, 1}), glm::quat(1, 0, 0, 0)));
  EXPECT_TRUE(SameRotation(LookRotation({1, 0, 1}), RotationFromEuler({0, 45, 0})));
  EXPECT_TRUE(Near(LookRotation({0, 2, 0}) * kZ, kY));  // along up: still a rotation that faces it
  // A zero direction has no facing; the identity comes back instead of NaN from normalising it.
  EXPECT_TRUE(SameRotation(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0)));
}

TEST(Rotations, RotateTowardsTurnsTheShorterWayByAtMostTheStep) {
  using platform::AngleBetween;
  using platform::RotateTowards;
  const glm::quat from = RotationFromEuler({0, 350, 0});
  const glm::quat to = RotationFromEuler({0, 10, 0});
  // From 350 through 0 to 10 is 20 degrees, not the 340 of the other way round.
  EXPECT_NEAR(AngleBetween(from, to), 20.0f, 1e-3f);
  EXPECT_NEAR(AngleBetween(to, -to), 0.0f, 1e-4f);  // q and -q are one rotation
  // The cosine of such a small half angle rounds to 1 in float, so an arc cosine of the dot
  // product would give 0 and miss the tolerance.
  EXPECT_NEAR(AngleBetween(to, to * RotationFromEuler({0.01f, 0, 0})), 0.01f, 1e-4f);
  EXPECT_TRUE(Near(EulerFromRotation(RotateTowards(from, to, 5)), {0, 355, 0}, 1e-2f));
  EXPECT_TRUE(SameRotation(RotateTowards(from, to, 25), to));  // no overshoot
  EXPECT_TRUE(SameRotation(RotateTowards(from, to, 0), from));
  // A negative step counts as no step; it must not turn away from the target.
  EXPECT_TRUE(SameRotation(RotateTowards(from, to, -5), from));
  // A model turning at 720 degrees a second needs a quarter of a second for a half turn.
  glm::quat model(1, 0, 0, 0);
  const glm::quat behind = platform::LookRotation({0, 0, -1});
  int frames = 0;
  // The frame limit ends the loop if the turn stalls, so that the test fails instead of hanging.
  while (AngleBetween(model, behind) > 1e-3f && frames < 100) {
    model = RotateTowards(model, behind, 720.0f / 60.0f);
    ++frames;
  }
  // Each frame turns 720 / 60 = 12 degrees, and 180 / 12 = 15.
  EXPECT_EQ(frames, 15);
}
