#pragma once
// Where the ad overlay sits on the screen: the full-screen panel of a showing ad with its
// close button, and the banner strip. The drawer paints these rectangles and the window's
// input tests touches against the same ones.
#include <optional>

#include <glm/glm.hpp>

#include "platform/services/ad_mediation_service.h"
#include "platform/ui/ui.h"

namespace platform {

struct AdOverlayLayout {
  std::optional<ScreenRect> panel;        // the whole screen while a full-screen ad shows
  std::optional<ScreenRect> closeButton;  // top right of the panel
  std::optional<ScreenRect> banner;       // a visible banner's strip
};

// `scale` is the whole screen's pixels per reference unit (Ui::screenScale), so the overlay
// keeps its size on the reference screen whatever the window's size; the banner's strip is
// the one the screens' layout leaves free (ui.h).
AdOverlayLayout LayoutAdOverlay(const glm::vec2& screenSize, float scale, bool adShowing,
                                const std::optional<BannerView>& banner);

}  // namespace platform
