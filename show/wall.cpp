#include "show/wall.h"

#include "show/camera_controller.h"

namespace game {

void Wall::LateUpdate() {
  platform::Renderer* renderer = render.get();
  if (!renderer) return;
  const bool inTheWay = CameraController::ins && CameraController::ins->IsHit(gameObject());
  if (renderer->enabled() == inTheWay) renderer->SetEnabled(!inTheWay);
}

}  // namespace game
