#pragma once
// A hint of the tutorial that places and moves itself: a pointing hand beside the widget it
// points at (tapping towards it), circling over the walking stick or swiping over the
// camera's; a highlight that pulses. It is laid out from its own canvas's bottom-left corner
// and finds its place again every frame, so a resized window keeps it on its widget. It
// moves on real time, so it still moves while the tutorial holds the game frozen.
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/scene.h"

namespace game {

class TutorialHint : public platform::Component {
 public:
  enum class Motion { Still, Tap, Circle, Swipe, Pulse };
  // Where it stands by its widget; it points at the widget.
  enum class Side { Above, Left, Right };

  // Beside the widget at `path` (a full-screen screen's direct child).
  void PointAt(std::string path, Side side);
  // At a point of the screen given as fractions of its size.
  void PlaceAt(glm::vec2 fraction, Motion how);

  void Update() override;

 private:
  std::string target_;
  platform::Ref<platform::SceneObject> widget_;  // found by target_, once
  Side side_ = Side::Above;
  glm::vec2 fraction_{0.5f};
  Motion motion_ = Motion::Still;
};

}  // namespace game
