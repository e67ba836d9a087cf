/*
 * Works out the ad overlay's rectangles in pixels, y growing downwards, from the arguments alone.
 * The panel with its close button and the banner are decided separately, so either can be set
 * without the other.
 */
#include "platform/window/ad_overlay_view.h"

#include "platform/ui/ui.h"

namespace platform {
namespace {

constexpr float kCloseSize = 130.0f;
constexpr float kCloseMargin = 40.0f;

}  // namespace

AdOverlayLayout LayoutAdOverlay(const glm::vec2& screenSize, float scale, bool adShowing,
                                const std::optional<BannerView>& banner) {
  AdOverlayLayout layout;
  if (adShowing) {
    layout.panel = ScreenRect{glm::vec2(0.0f), screenSize};
    const float size = kCloseSize * scale;
    const float margin = kCloseMargin * scale;
    // At scale 1 on a screen 1080 wide the button spans x 910 to 1040 and y 40 to 170.
    layout.closeButton = ScreenRect{glm::vec2(screenSize.x - margin - size, margin), glm::vec2(screenSize.x - margin, margin + size)};
  }
  if (banner && banner->visible) {
    const float height = Ui::kBannerHeight * scale;
    float top = screenSize.y - height;  // bottom
    switch (banner->position) {
      case BannerPosition::TopLeft:
      case BannerPosition::TopCenter:
      case BannerPosition::TopRight:
        top = 0.0f;
        break;
      case BannerPosition::CenterLeft:
      case BannerPosition::Centered:
      case BannerPosition::CenterRight:
        top = (screenSize.y - height) * 0.5f;
        break;
      default:
        break;
    }
    // The strip takes the full width, so left, centre and right positions give the same rectangle.
    layout.banner = ScreenRect{glm::vec2(0.0f, top), glm::vec2(screenSize.x, top + height)};
  }
  return layout;
}

}  // namespace platform
