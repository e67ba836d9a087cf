#pragma once
// The gold collect of the screens that pay gold out: the gold is paid into the profile at
// once, and the screen's gold text then counts up to it.
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace game {

// Adds `value` to the player's gold and saves at once (reported as coin earned from
// "End_Reward"); waits 1 s; writes old balance + i x (value / 50) into `goldText` for
// i = 0 .. 49, one every 0.01 s, with the gold chime on every fifth; ends on the true
// balance. A routine of the screen showing `goldText`: stopping it early never loses gold.
platform::Routine ie_GoldCountUp(platform::Ref<platform::Text> goldText, int value);

}  // namespace game
