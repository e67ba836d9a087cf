/*
 * Casts rays into small scenes of boxes and spheres and checks which objects are met, in what
 * order, and at what distance, point and normal. The fixture's tests build boxes through a helper
 * that hands back the collider for further changes, then query the physics tied to the same
 * engine. Expected numbers follow from the shapes: a default box reaches half a unit from its
 * centre, so one at z 3 is met at 2.5 by a ray from the origin along z. The last test takes its
 * ray from a camera instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

using platform::BoxCollider;
using platform::Collider;
using platform::Engine;
using platform::Physics;
using platform::RaycastHit;
using platform::RotationFromEuler;
using platform::SceneObject;
using platform::SphereCollider;

namespace {

constexpr uint32_t kWallMask = 64;  // layer 6

class Raycasts : public ::testing::Test {
 protected:
  // The size is the full edge length, and the box is static unless asked otherwise. The pointer
  // handed back is of no use once the engine has destroyed the object.
  BoxCollider* Box(const std::string& name, const glm::vec3& at, const glm::vec3& size = glm::vec3(1), int layer = 0,
                   bool isStatic = true) {
    SceneObject* o = engine.CreateObject(name);
    o->transform.localPosition = at;
    o->layer = layer;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->SetStatic(isStatic);
    return box;
  }
  // Reads the name through the hit's object, so the objects must still exist when this is called.
  std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.object->name);
    return out;
  }

  Engine engine;
  // Must stay below the engine: members are initialised in declaration order, and this one is
  // obtained from it.
  Physics& physics = Physics::Of(engine);
};

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  // The limit is per component and inclusive. A NaN component fails, since a comparison with NaN
  // is false.
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

}  // namespace

TEST_F(Raycasts, TheLayerMaskPicksTheLayers) {
  Box("Shelf", {0, 0, 3});             // layer 0, nearer
  Box("Wall", {0, 0, 6}, {1, 1, 1}, 6);
  Box("Far", {0, 0, 9}, {1, 1, 1}, 7);
  // 64 has only bit 6 set, so Shelf at 2.5 is passed over although it is nearer, and Wall is met
  // at 6 - 0.5 = 5.5.
  auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, kWallMask);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name, "Wall");
  EXPECT_EQ(hit->collider.get(), engine.FindObject("Wall")->GetComponent<Collider>());
  EXPECT_FLOAT_EQ(hit->distance, 5.5f);
  EXPECT_TRUE(Near(hit->point, {0, 0, 5.5f}));
  EXPECT_TRUE(Near(hit->normal, {0, 0, -1}));

  EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1})->object->name, "Shelf");
  EXPECT_EQ(Names(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, (1u << 7) | 1u)), (std::vector<std::string>{"Shelf", "Far"}));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 5));
  // A layer out of 0..31 is in no mask.
  engine.FindObject("Shelf")->layer = 40;
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1})->object->name, "Wall");
}

TEST_F(Raycasts, AllHitsComeNearestFirstWithTiesInCreationOrder) {
  Box("Third", {0, 0, 8});
  Box("TieFirst", {0, 0, 4});
  Box("First", {0, 0, 2});
  Box("TieSecond", {0, 0, 4});
  // Distances stay in world units whatever the direction's length: First is met at 2 - 0.5 = 1.5,
  // not at half of that.
  const auto hits = physics.RaycastAll({0, 0, 0}, {0, 0, 2});  // the direction need not be unit
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"First", "TieFirst", "TieSecond", "Third"}));
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_FLOAT_EQ(hits[0].distance, 1.5f);
  EXPECT_FLOAT_EQ(hits[1].distance, 3.5f);
  EXPECT_FLOAT_EQ(hits[2].distance, 3.5f);
  EXPECT_FLOAT_EQ(hits[3].distance, 7.5f);
  EXPECT_EQ(physics.Raycast({0, 0, 10}, {0, 0, -1})->object->name, "Third");
  // From z 3 First lies behind, and both tied boxes are 0.5 ahead, so the single cast must settle
  // the tie as the list does, by creation.
  EXPECT_EQ(physics.Raycast({0, 0, 3}, {0, 0, 1})->object->name, "TieFirst");
}

TEST_F(Raycasts, MaxDistanceIncludesAHitRightAtTheLimit) {
  // 5.5 and 0.5 are exact in binary, so the face lies at exactly 5 and the limit of 5.0 tests
  // equality without rounding.
  Box("Wall", {0, 0, 5.5f});  // near face at 5
  struct Case {
    float maxDistance;
    bool hit;
  };
  const Case cases[] = {{5.0f, true}, {5.001f, true}, {4.999f, false}, {0.0f, false}, {-1.0f, false},
                        {platform::kInfiniteDistance, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxDistance);
    EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance).has_value(), c.hit);
    EXPECT_EQ(physics.RaycastAll({0, 0, 0}, {0, 0, 1}, c.maxDistance).size(), c.hit ? 1u : 0u);
  }
}

TEST_F(Raycasts, RotatedBoxesAreHitOnTheirTurnedFaces) {
  BoxCollider* diamond = Box("Diamond", {5, 0, 0}, {2, 2, 2});
  diamond->gameObject().transform.localRotation = RotationFromEuler({0, 45, 0});
  // This box is static, so its turn is announced after the transform is set; the non-static Walker
  // in a later test is moved without this call.
  diamond->MarkMoved();
  auto hit = physics.Raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  // Half the edge is 1, so the corner lies sqrt(2), about 1.414, from the centre and is met at
  // about 3.586.
  EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(2.0f), 1e-4f);  // the corner points at the ray
  // Just off the corner the ray meets a face at 45 degrees.
  hit = physics.Raycast({0, 0, 0.5f}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(2.0f) + 0.5f, 1e-4f);
  EXPECT_TRUE(Near(hit->normal, glm::normalize(glm::vec3(-1, 0, 1))));
  // Beside the unturned box's side, within the turned one's corner.
  hit = physics.Raycast({6.2f, 0, -10}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 10.0f - (std::sqrt(2.0f) - 1.2f), 1e-4f);
  EXPECT_FALSE(physics.Raycast({0, 0, 1.45f}, {1, 0, 0}));
}

TEST_F(Raycasts, FromInsideAShapeTheHitIsAtDistanceZero) {
  Box("Room", {0, 0, 0}, {10, 10, 10});
  Box("Beyond", {0, 0, 20});
  auto hit = physics.Raycast({0, 0.2f, 3}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name, "Room");
  EXPECT_EQ(hit->distance, 0.0f);
  EXPECT_TRUE(Near(hit->point, {0, 0.2f, 3}));
  // With no face crossed on the way in, the normal is the reversed ray direction.
  EXPECT_TRUE(Near(hit->normal, {0, 0, -1}));
  EXPECT_EQ(Names(physics.RaycastAll({0, 0.2f, 3}, {0, 0, 1})), (std::vector<std::string>{"Room", "Beyond"}));

  SceneObject* ball = engine.CreateObject("Ball");
  ball->AddComponent<SphereCollider>()->radius = 1;
  ball->transform.localPosition = {0, 0, 20};
  // The box Beyond shares this centre but ends at y 0.5, so at y 0.8 only the ball, of radius 1,
  // holds the origin.
  hit = physics.Raycast({0, 0.8f, 20}, {1, 0, 0}, 10, 1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name, "Ball");
  EXPECT_EQ(hit->distance, 0.0f);
}

TEST_F(Raycasts, SpheresScaleWithTheirObject) {
  SceneObject* ball = engine.CreateObject("Ball");
  ball->transform.localPosition = {0, 0, 10};
  ball->transform.localScale = {1, 3, 1};  // the largest axis scales the radius
  ball->AddComponent<SphereCollider>()->radius = 1;
  auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7.0f, 1e-4f);
  EXPECT_TRUE(Near(hit->normal, {0, 0, -1}));
  // Off centre: a chord. Heading away: nothing.
  hit = physics.Raycast({0, 2.4f, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // The scaled radius is 3, so at height 2.4 half the chord is sqrt(9 - 5.76) = 1.8 and the hit
  // comes at 8.2.
  EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(9.0f - 2.4f * 2.4f), 1e-3f);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, -1}));
  EXPECT_FALSE(physics.Raycast({0, 3.1f, 0}, {0, 0, 1}));
}

TEST_F(Raycasts, OnlyActiveEnabledCollidersAreHitAndMoversWhereTheyAreNow) {
  BoxCollider* hidden = Box("Hidden", {0, 0, 2});
  BoxCollider* disabled = Box("Disabled", {0, 0, 3});
  BoxCollider* doomed = Box("Doomed", {0, 0, 4});
  BoxCollider* trigger = Box("Trigger", {0, 0, 5});
  trigger->isTrigger = true;
  BoxCollider* walker = Box("Walker", {0, 0, 50}, glm::vec3(1), 0, false);
  hidden->gameObject().SetActive(false);
  disabled->SetEnabled(false);
  engine.Destroy(&doomed->gameObject());
  // Three nearer boxes are passed over: one inactive, one disabled, and one destroyed but not yet
  // flushed. A trigger does count as a hit.
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1})->object->name, "Trigger");
  // A moving collider moved this frame is hit where it is, with no step in between.
  walker->gameObject().transform.localPosition = {0, 0, 1};
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1})->object->name, "Walker");
  hidden->gameObject().SetActive(true);
  walker->gameObject().transform.localPosition = {0, 0, 50};
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1})->object->name, "Hidden");
}

TEST_F(Raycasts, ADegenerateRayHitsNothing) {
  // The box surrounds the origin, so a valid ray would hit at distance zero; an empty result can
  // come only from the ray itself.
  Box("Wall", {0, 0, 0}, {10, 10, 10});
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_TRUE(physics.RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
  // A check of the form distance > limit is false for NaN and would let the hit through, so this
  // limit needs to be ruled out separately.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, std::nanf("")));
}

TEST_F(Raycasts, AHitForgetsAColliderDestroyedSince) {
  Box("Wall", {0, 0, 3});
  auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  engine.Destroy(hit->object.get());
  // The hit is kept across the flush on purpose: its object and collider must then read as empty
  // instead of pointing at freed memory.
  engine.FlushDestroyed();
  EXPECT_FALSE(hit->object);
  EXPECT_FALSE(hit->collider);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST(CameraRays, TheCentreRayFindsWhatTheCameraLooksAt) {
  // A camera on a holder that is turned and moved, as the rig mounts it.
  Engine engine;
  SceneObject* holder = engine.CreateObject("CamHolder");
  holder->transform.localPosition = {2, 1, -3};
  holder->transform.localRotation = RotationFromEuler({0, 90, 0});
  SceneObject* eye = engine.CreateObject("Camera", holder);
  eye->transform.localPosition = {0, 2, -4};
  eye->transform.localRotation = RotationFromEuler({20, 0, 0});
  auto* camera = eye->AddComponent<platform::Camera>();
  const glm::vec2 screen(1080, 1920);

  SceneObject* wall = engine.CreateObject("Wall");
  wall->layer = 6;
  // Placed from the eye's world pose, so the transforms of holder and eye must be set before this.
  wall->transform.localPosition = eye->WorldPosition() + eye->Forward() * 1.5f;
  wall->AddComponent<SphereCollider>()->radius = 0.5f;
  const platform::Ray ray = camera->ScreenPointToRay(screen * 0.5f, screen);
  auto hit = Physics::Of(engine).Raycast(ray, 2.0f, 64);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object.get(), wall);
  // The ball's surface is 1.5 - 0.5 = 1 from the eye, and the ray starts on the near plane, so
  // that much of the way is already covered.
  EXPECT_NEAR(hit->distance, 1.0f - camera->nearClipPlane, 1e-4f);
}
