#pragma once
// Keeps its scene object alive across scene loads.
#include "platform/engine/engine.h"

namespace game {

class DontDestroy : public platform::Component {
 public:
  void Awake() override { engine()->DontDestroyOnLoad(&gameObject()); }
};

}  // namespace game
