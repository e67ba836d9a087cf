/*
 * Checks the camera's geometry and how the main camera is chosen. The fixture mounts a camera on a
 * turned and moved holder, so the geometry tests build their points from the eye's own world
 * position and axes instead of fixed coordinates. They go from world to screen, through the view
 * and projection matrices, and from a pixel back to a ray. The MainCamera tests make their own
 * engines and follow what Camera::Main returns as cameras are tagged, switched off, destroyed and
 * copied.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"

using platform::Camera;
using platform::Engine;
using platform::RotationFromEuler;
using platform::SceneObject;

namespace {

// A portrait screen in pixels. Its middle is (540, 960), where a point straight ahead has to land.
const glm::vec2 kScreen(1080, 1920);

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  // Each component must lie within eps on its own, so this is a box test and not a distance. A NaN
  // fails it, since its comparison is false.
  if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

class Cameras : public ::testing::Test {
 protected:
  // A camera on a holder that is turned and moved, as the rig mounts it.
  Cameras() {
    holder->transform.localPosition = {2, 1, -3};
    holder->transform.localRotation = RotationFromEuler({0, 90, 0});
    SceneObject* eye = engine.CreateObject("Camera", holder);
    eye->transform.localPosition = {0, 2, -4};
    eye->transform.localRotation = RotationFromEuler({20, 0, 0});
    camera = eye->AddComponent<Camera>();
  }
  // Has to stand before holder, whose initialiser already calls CreateObject on it. Both are ready
  // when the constructor body runs.
  Engine engine;
  SceneObject* holder = engine.CreateObject("CamHolder");
  Camera* camera = nullptr;
};

}  // namespace

TEST_F(Cameras, SeesAlongItsForwardWithRightOnTheRightAndUpAtTheTop) {
  const SceneObject& eye = camera->gameObject();
  const glm::vec3 ahead = eye.WorldPosition() + eye.Forward() * 10.0f;
  // The z of a screen point is the distance along the forward axis in world units, here 10, and
  // not a depth between 0 and 1.
  EXPECT_TRUE(Near(camera->WorldToScreenPoint(ahead, kScreen), {540, 960, 10}));
  const glm::vec3 right = camera->WorldToScreenPoint(ahead + eye.Right(), kScreen);
  EXPECT_GT(right.x, 540);
  EXPECT_NEAR(right.y, 960, 1e-2f);
  const glm::vec3 up = camera->WorldToScreenPoint(ahead + eye.Up(), kScreen);
  EXPECT_LT(up.y, 960);  // screen y grows downwards
  EXPECT_NEAR(up.x, 540, 1e-2f);
  // The top edge of the view is half the field of view above the forward axis.
  const float tanHalf = std::tan(glm::radians(camera->fieldOfView * 0.5f));
  // At 10 units ahead the top edge lies 10 * tanHalf up, and that is screen y 0. So fieldOfView is
  // the vertical angle, in degrees.
  EXPECT_NEAR(camera->WorldToScreenPoint(ahead + eye.Up() * (10.0f * tanHalf), kScreen).y, 0.0f, 0.05f);
  EXPECT_LT(camera->WorldToScreenPoint(eye.WorldPosition() - eye.Forward(), kScreen).z, 0);  // behind
}

TEST_F(Cameras, ViewAndProjectionMatricesForTheRenderer) {
  const SceneObject& eye = camera->gameObject();
  const glm::mat4 view = camera->ViewMatrix();
  EXPECT_TRUE(Near(glm::vec3(view * glm::vec4(eye.WorldPosition(), 1)), {0, 0, 0}));
  // Eye space looks down -z; right stays +x and up +y.
  EXPECT_TRUE(Near(glm::vec3(view * glm::vec4(eye.WorldPosition() + eye.Forward() * 3.0f, 1)), {0, 0, -3}));
  EXPECT_TRUE(Near(glm::vec3(view * glm::vec4(eye.WorldPosition() + eye.Right(), 1)), {1, 0, 0}));
  EXPECT_TRUE(Near(glm::vec3(view * glm::vec4(eye.WorldPosition() + eye.Up(), 1)), {0, 1, 0}));
  // The near and far planes map to the ends of the depth range.
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 200.0f;
  // The aspect is width over height, 1080 / 1920 = 0.5625. The planes must be set before this
  // call, but the view taken earlier can still be used because they do not enter it.
  const glm::mat4 viewProjection = camera->ProjectionMatrix(kScreen.x / kScreen.y) * view;
  const glm::vec4 nearPoint = viewProjection * glm::vec4(eye.WorldPosition() + eye.Forward() * 0.5f, 1);
  const glm::vec4 farPoint = viewProjection * glm::vec4(eye.WorldPosition() + eye.Forward() * 200.0f, 1);
  // After the division by w, depth runs from -1 to 1 as in OpenGL, not from 0 to 1.
  EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
  EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-3f);
  // Scaling the camera's object does not change the view.
  holder->transform.localScale = glm::vec3(3);
  // The eye hangs off the scaled holder with an offset of its own, so matrix and position are both
  // asked for again. A view that took in the scale of 3 would shrink the 3 units to 1.
  EXPECT_TRUE(Near(glm::vec3(camera->ViewMatrix() * glm::vec4(eye.WorldPosition() + eye.Forward() * 3.0f, 1)),
                   {0, 0, -3}));
}

TEST_F(Cameras, ScreenPointsAndRaysAreInverse) {
  // The middle, two opposite corners and two points off both axes, so a swapped or flipped axis
  // shows.
  const glm::vec2 pixels[] = {{540, 960}, {0, 0}, {1080, 1920}, {100, 1500}, {1000, 30}};
  for (const glm::vec2& p : pixels) {
    SCOPED_TRACE(testing::Message() << p.x << " " << p.y);
    const platform::Ray ray = camera->ScreenPointToRay(p, kScreen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The ray starts on the near plane.
    EXPECT_NEAR(glm::dot(ray.origin - camera->gameObject().WorldPosition(), camera->gameObject().Forward()),
                camera->nearClipPlane, 1e-4f);
    // Every point along the ray must project to the pixel it came from; 25 is just a distance well
    // past the near plane.
    const glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(25.0f), kScreen);
    EXPECT_NEAR(back.x, p.x, 0.05f);
    EXPECT_NEAR(back.y, p.y, 0.05f);
  }
  EXPECT_TRUE(Near(camera->ScreenPointToRay({540, 960}, kScreen).direction, camera->gameObject().Forward(), 1e-5f));
}

TEST(MainCamera, IsTheEarliestActiveEnabledCameraTaggedMainCamera) {
  Engine engine;
  EXPECT_EQ(Camera::Main(engine), nullptr);
  SceneObject* untagged = engine.CreateObject("Untagged");
  untagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(engine), nullptr);

  SceneObject* first = engine.CreateObject("First");
  first->tag = Camera::kMainCameraTag;
  SceneObject* second = engine.CreateObject("Second");
  second->tag = "MainCamera";
  Camera* secondCamera = second->AddComponent<Camera>();
  Camera* firstCamera = first->AddComponent<Camera>();  // made later, on the earlier object
  // The order in which the cameras were added decides, not the order of their objects.
  EXPECT_EQ(Camera::Main(engine), secondCamera);

  secondCamera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), firstCamera);
  first->SetActive(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);
  secondCamera->SetEnabled(true);
  EXPECT_EQ(Camera::Main(engine), secondCamera);
  engine.Destroy(second);
  EXPECT_EQ(Camera::Main(engine), nullptr);  // going at the end of the frame is as good as gone
  // Carries out the pending destruction without a frame. The pointers second and secondCamera must
  // not be used from here on.
  engine.FlushDestroyed();
  first->SetActive(true);
  EXPECT_EQ(Camera::Main(engine), firstCamera);
}

TEST(MainCamera, ACopiedCameraKeepsItsSettings) {
  Engine engine;
  // Built outside the engine, so the template's own camera is no candidate for Main despite its
  // tag; only the copy is.
  SceneObject rig("Rig");
  rig.tag = "MainCamera";
  Camera* original = rig.AddComponent<Camera>();
  original->fieldOfView = 40;
  original->nearClipPlane = 0.05f;
  original->farClipPlane = 80;
  SceneObject* copy = engine.Instantiate(rig);
  Camera* main = Camera::Main(engine);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(&main->gameObject(), copy);
  EXPECT_EQ(main->fieldOfView, 40);
  EXPECT_EQ(main->nearClipPlane, 0.05f);
  EXPECT_EQ(main->farClipPlane, 80);
}
