#pragma once
// The skin capsule: the seated player picks a skin tone. The tone goes into the player's one
// skin material, on all six body parts, for the rest of the run.
//   CanvasSkinSalon                           the screen (salon_canvas.h has its layout)
//   CanvasSkinSalon/Palette/Swatch<i>         the tone of kPalette[i]
//   CanvasSkinSalon/BtnClose                  back to shopping
#include <array>
#include <string>

#include "screens/salon_canvas.h"

namespace game {

class CanvasSkinSalon : public SalonCanvas {
 public:
  static constexpr const char* kPath = "CanvasSkinSalon";
  static constexpr const char* kTimerPath = "CanvasSkinSalon/TopBar/Timer/Text";
  static constexpr const char* kThemeNamePath = "CanvasSkinSalon/TopBar/Theme/Name";
  static constexpr const char* kThemeIconPath = "CanvasSkinSalon/TopBar/Theme/Icon";
  static constexpr const char* kClosePath = "CanvasSkinSalon/BtnClose";
  // The player's first tone, then light to deep.
  static constexpr std::array<const char*, 8> kPalette = {"#A59897", "#FBE3D6", "#F3C9A9", "#E0AC83",
                                                          "#C68A5E", "#A0674A", "#7B4B35", "#553222"};
  static std::string SwatchPath(size_t index) { return SalonCanvas::SwatchPath(kPath, index); }

  // Builds the screen under `parent` (the scene's roots with none), hidden, and registers it
  // with the screen manager.
  static CanvasSkinSalon* Build(platform::SceneObject* parent = nullptr);

  void OnClickSkinColor(const std::string& colorStr);

 protected:
  void OnColor(const std::string& colorStr) override { OnClickSkinColor(colorStr); }
};

}  // namespace game
