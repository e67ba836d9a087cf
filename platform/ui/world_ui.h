#pragma once
// Texts and pictures that stand in the 3D world rather than on the screen: prices on the
// shop's floor circles, titles and names over heads, the verdict over the player. They are
// drawn where their object is, facing the way their object faces (game code turns them
// toward the camera), scaled with it, and faded by the CanvasGroup alphas above them (ui.h).
// They read right for a viewer looking along their object's forward, with the object's up
// as up: a text that faces the camera is one turned to look at it and then half round.
// Headless runs keep them as data.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/ui/ui.h"

namespace platform {

class WorldText : public Cloneable<WorldText> {
 public:
  std::string text;
  glm::vec4 color{1.0f};
  float size = 0.25f;  // the height of a line, in world units
  bool bold = true;
  // The most of the window's height a line may take (0: no limit): nearer the camera it is
  // drawn smaller, so a name over a head never fills the screen.
  float maxScreenHeight = 0;
  // Nearer the camera than fadeNear.y (world units) it fades, and by fadeNear.x it is gone
  // (both 0: never), so a label passing right in front of the camera does not sweep over it.
  glm::vec2 fadeNear{0.0f};
};

class WorldImage : public Cloneable<WorldImage> {
 public:
  std::shared_ptr<Sprite> sprite;  // none: a plain coloured shape (a disc when round)
  glm::vec4 color{1.0f};
  glm::vec2 size{1.0f};  // world units
  bool round = false;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;  // as Image's (ui.h)
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform
