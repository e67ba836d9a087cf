/*
 * Reads prefabs from JSON text and checks the objects that come out: their rotation, their box and
 * sphere colliders, and the reason given when a collider is malformed. A prefab read this way
 * stands outside any engine, so the contact test first instantiates a copy in one and steps it.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/assets/prefab.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

using platform::BoxCollider;
using platform::ReadPrefab;
using platform::SceneObject;
using platform::SphereCollider;

TEST(Prefab, RotationIsInTheScenesEulerConvention) {
  std::string error;
  auto object = ReadPrefab(R"({"name": "Lens", "rotation": [90, 0, 10]})", error);
  ASSERT_TRUE(object) << error;
  // The quaternions q and -q are the same rotation, so the absolute dot product is compared with
  // 1. With both x and z turned, applying the axes in another order would give a different
  // rotation and fail here.
  EXPECT_GT(std::abs(glm::dot(object->transform.localRotation, platform::RotationFromEuler({90, 0, 10}))), 1 - 1e-6f);
}

TEST(Prefab, CollidersComeWithTheirShapeAndFlags) {
  std::string error;
  auto shelf = ReadPrefab(R"({"name": "Shelf", "tag": "Shelf",
      "collider": {"center": [0, 0.25, 1], "size": [1.5, 0.5, 1.5], "trigger": true, "static": true},
      "children": [{"name": "Head", "collider": {"shape": "sphere", "radius": 0.3, "center": [0, 1.6, 0]}}]})",
                          error);
  ASSERT_TRUE(shelf) << error;
  auto* box = shelf->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->center, glm::vec3(0, 0.25f, 1));
  EXPECT_EQ(box->size, glm::vec3(1.5f, 0.5f, 1.5f));
  EXPECT_TRUE(box->isTrigger);
  EXPECT_TRUE(box->isStatic());
  auto* sphere = shelf->GetChild(0)->GetComponent<SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_FLOAT_EQ(sphere->radius, 0.3f);
  EXPECT_EQ(sphere->center, glm::vec3(0, 1.6f, 0));
  // The child's collider names no flags, so both are false: it does not take over the parent's
  // true values.
  EXPECT_FALSE(sphere->isTrigger);
  EXPECT_FALSE(sphere->isStatic());

  // A copy in the scene takes part in contacts.
  platform::Engine engine;
  SceneObject* copy = engine.Instantiate(*shelf);
  SceneObject* player = engine.CreateObject("Player");
  // The box is centred at z 1 with depth 1.5, so it reaches from z 0.25 to 1.75, and from y 0 to
  // 0.5. A player at z 1.5 is within that depth, level with the bottom face.
  player->transform.localPosition = {0, 0, 1.5f};
  player->AddComponent<SphereCollider>()->radius = 0.2f;
  engine.Step(1.0 / 60);
  EXPECT_TRUE(platform::Physics::Of(engine).InContact(*copy->GetComponent<BoxCollider>(),
                                                      *player->GetComponent<SphereCollider>()));
}

TEST(Prefab, ABadColliderIsRefusedWithItsReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"name": "A", "collider": 3})", "\"collider\" of 'A' is not an object"},
      {R"({"name": "A", "collider": {"shape": "cone"}})", "the collider of 'A' has an unknown shape"},
      {R"({"name": "A", "collider": {"size": [1, 2]}})", "\"size\" of the collider of 'A' is not three numbers"},
      {R"({"name": "A", "collider": {"shape": "sphere", "radius": "big"}})",
       "\"radius\" of the collider of 'A' is not a number"},
      {R"({"name": "A", "collider": {"center": "middle"}})", "\"center\" of the collider of 'A' is not three numbers"},
      {R"({"name": "A", "collider": {"trigger": 1}})", "\"trigger\" is not true or false"},
      {R"({"name": "A", "collider": {"static": "yes"}})", "\"static\" is not true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh string for each case, so a message left by an earlier one cannot satisfy the search
    // below.
    std::string error;
    EXPECT_EQ(ReadPrefab(c.text, error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}
