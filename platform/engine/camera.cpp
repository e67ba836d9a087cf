/*
 * Turns a scene object's world position and rotation into OpenGL view and projection matrices,
 * converts between world points and screen pixels, and finds an engine's main camera. A camera
 * enters its engine's list when OnEnable runs, and Main searches that list. WorldToScreenPoint
 * multiplies through both matrices, while ScreenPointToRay works backwards from the field of view,
 * so the two must keep the same limits and aspect ratio.
 */
#include "platform/engine/camera.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"

namespace platform {
namespace {

std::atomic<uint64_t> nextCameraIndex{1};

// The cameras of one engine that have ever been enabled; an engine service.
class CameraList {
 public:
  static CameraList& Of(Engine& engine) {
    return engine.GetOrProvide<CameraList>([] { return std::make_shared<CameraList>(); });
  }
  void Add(Camera* camera) {
    for (auto& ref : cameras)
      if (ref.get() == camera) return;
    cameras.emplace_back(camera);
  }
  std::vector<Ref<Camera>> cameras;
};

}  // namespace

Camera::Camera() : creationIndex_(nextCameraIndex++) {}

// A copy takes the lens settings but draws its own number, so it ranks after its original in Main.
Camera::Camera(const Camera& other)
    : Cloneable(other),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      creationIndex_(nextCameraIndex++) {}

void Camera::OnEnable() {
  if (Engine* e = engine()) CameraList::Of(*e).Add(this);
}

Camera* Camera::Main(Engine& engine) {
  CameraList* list = engine.Get<CameraList>();
  if (!list) return nullptr;
  // The loop below uses the references without a null check, so empty ones must go first.
  std::erase_if(list->cameras, [](const Ref<Camera>& r) { return !r; });
  Camera* best = nullptr;
  for (const Ref<Camera>& ref : list->cameras) {
    Camera* c = ref.get();
    if (!c->isActiveAndEnabled() || c->gameObject().destroyPending() || c->gameObject().tag != kMainCameraTag) continue;
    if (!best || c->creationIndex_ < best->creationIndex_) best = c;
  }
  return best;
}

glm::mat4 Camera::ViewMatrix() const {
  const SceneObject& object = gameObject();
  // A point 5 units ahead has z = 5 in the camera's own axes and z = -5 in eye space.
  const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  const glm::mat4 unrotate = glm::mat4_cast(glm::inverse(object.WorldRotation()));
  return mirrorZ * unrotate * glm::translate(glm::mat4(1.0f), -object.WorldPosition());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // Out-of-range settings are pulled in, not refused: a near plane of 0 becomes 0.00001, and far
  // is kept above near so that the depth range is not empty.
  const float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
  const float nearPlane = std::max(nearClipPlane, 1e-5f);
  const float farPlane = std::max(farClipPlane, nearPlane * 1.0001f);
  return glm::perspective(glm::radians(fov), std::max(aspect, 1e-6f), nearPlane, farPlane);
}

float Camera::AspectOf(const glm::vec2& screenSize) const {
  return screenSize.y > 0 ? std::max(screenSize.x, 0.0f) / screenSize.y : 1.0f;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint, const glm::vec2& screenSize) const {
  const glm::vec4 clip = ProjectionMatrix(AspectOf(screenSize)) * ViewMatrix() * glm::vec4(worldPoint, 1.0f);
  const float depth = glm::dot(worldPoint - gameObject().WorldPosition(), gameObject().Forward());
  if (std::abs(clip.w) < 1e-12f) return {screenSize * 0.5f, depth};  // on the camera's own plane
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // NDC y points up and pixel y down, hence the minus: on an 800x600 screen NDC (0, 0) gives (400,
  // 300) and (-1, 1) gives (0, 0).
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, depth};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize) const {
  const glm::vec2 size = glm::max(screenSize, glm::vec2(1e-6f));
  const glm::vec2 ndc(screenPoint.x / size.x * 2.0f - 1.0f, 1.0f - screenPoint.y / size.y * 2.0f);
  const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
  // Through the pixel on the plane one unit ahead, in the camera's own axes.
  const glm::vec3 local(ndc.x * tanHalf * AspectOf(screenSize), ndc.y * tanHalf, 1.0f);
  const glm::quat rotation = gameObject().WorldRotation();
  // local has z = 1, so scaling it by the near distance puts the ray's origin on the near plane.
  const float nearPlane = std::max(nearClipPlane, 1e-5f);
  return {gameObject().WorldPosition() + rotation * (local * nearPlane), glm::normalize(rotation * local)};
}

}  // namespace platform
