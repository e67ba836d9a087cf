#pragma once
// The hair salon: the seated player recolours the worn hair. The colour goes into the
// player's one hair material, so it stays for the rest of the run.
//   CanvasHairSalon                           the screen (salon_canvas.h has its layout)
//   CanvasHairSalon/Palette/Swatch<i>         the colour of kPalette[i]
//   CanvasHairSalon/BtnClose                  back to shopping
#include <array>
#include <string>

#include "screens/salon_canvas.h"

namespace game {

class CanvasHairSalon : public SalonCanvas {
 public:
  static constexpr const char* kPath = "CanvasHairSalon";
  static constexpr const char* kTimerPath = "CanvasHairSalon/TopBar/Timer/Text";
  static constexpr const char* kThemeNamePath = "CanvasHairSalon/TopBar/Theme/Name";
  static constexpr const char* kThemeIconPath = "CanvasHairSalon/TopBar/Theme/Icon";
  static constexpr const char* kClosePath = "CanvasHairSalon/BtnClose";
  // Espresso, chestnut, honey, platinum, copper, rose, violet, sky.
  static constexpr std::array<const char*, 8> kPalette = {"#2B1B17", "#6A4E42", "#E6C07B", "#F4E9D0",
                                                          "#B7512E", "#F06EAA", "#8A63F2", "#4FA9F5"};
  static std::string SwatchPath(size_t index) { return SalonCanvas::SwatchPath(kPath, index); }

  // Builds the screen under `parent` (the scene's roots with none), hidden, and registers it
  // with the screen manager.
  static CanvasHairSalon* Build(platform::SceneObject* parent = nullptr);

  // Without a hair model shown it changes nothing.
  void OnClickHairColor(const std::string& colorStr);

 protected:
  void OnColor(const std::string& colorStr) override { OnClickHairColor(colorStr); }
};

}  // namespace game
