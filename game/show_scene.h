#pragma once
// The show's part of the game scene: the map built from its layout, the camera rig, the
// player and the five rivals, and the managers that run a show (map, rivals, feedback,
// camera), with the screen manager's joysticks wired to the player and the rig.
#include <memory>

#include "platform/engine/engine.h"
#include "show/map_builder.h"

namespace game {

inline constexpr int kRivalCount = 5;

struct ShowScene {
  MapBuild map;      // what the builder made (the salon spots, the curtains ...)
  bool mapRead = false;
  bool mapPlayable = true;  // the content checks found nothing
};

// Builds it in the current scene from the layout in the assets folder, and checks it as the
// content tool does. A layout that cannot be read, or that the checks refuse, is logged with
// its (first) problem and refuses the game data (ContentVerdict): no show starts on it.
std::shared_ptr<ShowScene> BuildShowScene(platform::Engine& engine);

}  // namespace game
