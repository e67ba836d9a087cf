#pragma once
// Marks an effect template (sparkles, a halo ...) the player can wear: whether it hangs
// above the character or behind it.
#include "platform/engine/scene.h"

namespace game {

class PlayerEffect : public platform::Cloneable<PlayerEffect> {
 public:
  bool isTop = false;
};

}  // namespace game
