/*
 * Sets the wall's renderer opposite to the hit flag, if present.
 */
#include "show/wall.h"

namespace game {

void Wall::SetHitByCamera(bool hit) {
  if (platform::Renderer* renderer = render.get()) renderer->SetEnabled(!hit);
}

}  // namespace game
