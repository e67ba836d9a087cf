#pragma once
// The look both loading screens share, so the bar the first scene leaves at 0.7 carries on
// unchanged in the game scene's loading screen. Built under a screen's root:
//   <root>/Backdrop     soft bands from cream to blush, with a few faint light spots
//   <root>/Hanger       a little dress on a hanger, made of shapes
//   <root>/TitleShadow  the game's name once more, offset, for depth
//   <root>/Title        the game's name
//   <root>/Tagline      a line under it
//   <root>/BarGlow      the bar's glow
//   <root>/Bar          the bar's frame
//   <root>/Bar/Fill     the bar, filled from the left
//   <root>/Hint         "Loading..."
#include "platform/engine/scene.h"
#include "platform/ui/ui.h"

namespace game::loading_look {

inline constexpr const char* kTitle = "Fashion Show";

// Builds the look under `root` (a screen's root, stretched over the screen) and returns the
// bar's fill, empty.
platform::Image* Build(platform::SceneObject* root);

}  // namespace game::loading_look
