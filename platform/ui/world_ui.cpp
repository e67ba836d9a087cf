/*
 * Holds a world image's fill within range: 1.7 is stored as 1.
 */
#include "platform/ui/world_ui.h"

#include <algorithm>

namespace platform {

void WorldImage::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace platform
