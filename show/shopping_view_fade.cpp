#include "show/shopping_view_fade.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "show/camera_controller.h"
#include "show/player_controller.h"

namespace game {

float ShoppingViewFade::AlphaFor(float nearerThanPlayer, float offSightLine) {
  if (nearerThanPlayer > kSightNearer && offSightLine < kSightHalfWidth) return 0.0f;
  return std::clamp((kGoneAt - nearerThanPlayer) / (kGoneAt - kFadeFrom), 0.0f, 1.0f);
}

void ShoppingViewFade::LateUpdate() {
  platform::CanvasGroup* fade = group.get();
  if (!fade) return;
  float alpha = 1.0f;
  const CameraController* rig = CameraController::ins.get();
  const PlayerController* player = PlayerController::ins();
  // Only the view that rides behind the player: the stage and the ceremony show everyone.
  if (rig && player && rig->cam && rig->view() == CameraController::View::Shopping) {
    const platform::SceneObject& eye = rig->cam->gameObject();
    // On the floor, along the view's level heading, so a rival's feet and the player's
    // compare alike.
    glm::vec3 ahead = eye.Forward();
    ahead.y = 0.0f;
    glm::vec3 toPlayer = player->gameObject().WorldPosition() - eye.WorldPosition();
    toPlayer.y = 0.0f;
    if (glm::length(ahead) > 1e-4f && glm::length(toPlayer) > 1e-4f) {
      ahead = glm::normalize(ahead);
      glm::vec3 toMe = gameObject().WorldPosition() - eye.WorldPosition();
      toMe.y = 0.0f;
      const glm::vec3 sight = glm::normalize(toPlayer);
      const float offSightLine = glm::length(toMe - sight * glm::dot(toMe, sight));
      alpha = AlphaFor(glm::dot(toPlayer, ahead) - glm::dot(toMe, ahead), offSightLine);
    }
  }
  fade->alpha = alpha;
}

}  // namespace game
