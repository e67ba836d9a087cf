#pragma once
// Every button of the screens starts with the click.
#include "show/feeling_manager.h"

namespace game {

inline void PlayClickSound() {
  if (FeelingManager* feeling = FeelingManager::ins.get()) feeling->PlaySoundOneShot(feeling->clickSound);
}

}  // namespace game
