#pragma once
// A small object in the scene whose end is a stand-in's: when the scene is torn down (or the
// object destroyed) it shuts the stand-in down. Made before the scene is built, it goes
// first, so no answer from the stand-in's thread reaches game objects that are going away.
#include <functional>
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/scene.h"

namespace platform {

class Engine;

class SceneLink : public Component {
 public:
  std::function<void()> onEnd;  // cleared once run
  void OnDestroy() override;

  // The link, on an object of its own that survives scene loads.
  static Ref<SceneLink> Make(Engine& engine, std::string name, std::function<void()> onEnd);
  // Lets go of the stand-in and destroys the link (when its engine is still the current one).
  static void Cut(Engine* engine, Ref<SceneLink>& link);
};

}  // namespace platform
