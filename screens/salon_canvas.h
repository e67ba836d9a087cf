#pragma once
// What the two salon screens share: the theme and the shopping clock across the top (no
// gold), a palette of colour buttons along the bottom and the close button back to
// shopping, with the seated character in view between them. The clock counts down here as
// in the cabin, without the time-up message.
//   <Screen>/TopBar/...           the clock and theme (shopping_header.h)
//   <Screen>/Palette              the colour buttons' panel
//   <Screen>/Palette/Swatch<i>    colour button i (from 0) of the screen's palette
//   <Screen>/BtnClose             back to shopping
#include <span>
#include <string>

#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

class SalonCanvas : public UICanvas {
 public:
  static constexpr int kSortOrder = 20;

  platform::Ref<platform::Text> titleTxt, timerText;
  platform::Ref<platform::Image> iconTheme;

  // Both stand the curtain behind the seated character while the screen is open.
  void OnOpen() override;
  void OnClose() override;
  void Setup();
  // Back to shopping; once time is up it does nothing, the stage closes the salon.
  void OnClickClose();

  void Update() override;

  // The path of colour button `index` of the screen at `screenPath`.
  static std::string SwatchPath(const char* screenPath, size_t index);

 protected:
  // The screen's widgets on `root`, which carries `screen`: one colour button per entry of
  // `palette` ("#RRGGBB"), each passing its text to OnColor.
  static void BuildWidgets(platform::SceneObject* root, SalonCanvas& screen, const char* caption,
                           std::span<const char* const> palette);
  virtual void OnColor(const std::string& colorStr) = 0;
  // The colour of a button's text, or fully transparent black (logged) when it does not
  // read as one.
  static glm::vec4 ParseColor(const std::string& colorStr, const char* who);
};

}  // namespace game
