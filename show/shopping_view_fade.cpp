#include "show/shopping_view_fade.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "show/camera_controller.h"
#include "show/player_controller.h"

namespace game {

float ShoppingViewFade::AlphaFor(float nearerThanPlayer) {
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
    // Along the view's level heading, so a rival's feet and the player's compare alike.
    glm::vec3 ahead = eye.Forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) > 1e-4f) {
      ahead = glm::normalize(ahead);
      const float mine = glm::dot(gameObject().WorldPosition() - eye.WorldPosition(), ahead);
      const float players = glm::dot(player->gameObject().WorldPosition() - eye.WorldPosition(), ahead);
      alpha = AlphaFor(players - mine);
    }
  }
  fade->alpha = alpha;
}

}  // namespace game
