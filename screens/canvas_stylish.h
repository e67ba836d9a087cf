#pragma once
// The star track: every style claimed with stars, in the style list's order, as a row of
// cards along a progress line that lights up as the player's stars pass it. A card whose
// stars are earned offers its outfit pack or effect for a claim, which owns and applies it
// at once and shows a popup leading on to the customize screen; title cards mark the rungs
// of the title ladder and are never claimed (the title over the player follows the stars).
//
// The row scrolls by the track values passed: with n of them strictly below the player's
// stars the content sits at ((n - 3) x -244, 0), which keeps the card being worked towards
// in the middle of the view.
//
//   CanvasStylish                                the screen
//   CanvasStylish/Panel/Stars/Text               the player's stars (starTxt)
//   CanvasStylish/Panel/BtnClose                 close
//   CanvasStylish/Panel/Track                    the scrolled view
//   CanvasStylish/Panel/Track/Content            the cards (contentHolder), Card0, Card1 ...
//   .../Card<i>/BtnClaim, /Check, /Name, /Star/Text, /Line/Light, /TitleBg/Text, /IconBg/Icon
//   CanvasStylish/Popup                          the claim popup (popupRw)
//   CanvasStylish/Popup/Panel/Icon               the claimed style's icon (iconPoup)
//   CanvasStylish/Popup/Panel/BtnCustomize       on to the customize screen
//   CanvasStylish/Popup/Panel/BtnYes             back to the track
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "profile/style_data.h"
#include "screens/ui_canvas.h"

namespace game {

class CustomStyleManager;

// One card of the track.
class StylishItem : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> bgDark, titBg, check, titShadow, iconShadow, starShadow, bgIcon;
  platform::Ref<platform::Button> claimBtn;
  platform::Ref<platform::Text> titTxt, starTxt, nameTxt;
  platform::Ref<platform::Image> icon, lineLight;
  StyleData thisData;

  void Setup(int index, const StyleData& style);
  // Refreshes the claim button, the locked look, the line and the check from the profile.
  void SetupUI();
  void OnClickClaim();
  void DisableAll();

  // The lit part of the card's line (0 to 1) at `stars`; none when the card's stars are no
  // track value.
  static std::optional<float> LineFill(int32_t starRequired, int32_t stars);

 private:
  void ShowLineAndCheck();
};

class CanvasStylish : public UICanvas {
 public:
  static constexpr const char* kPath = "CanvasStylish";
  static constexpr const char* kStarTextPath = "CanvasStylish/Panel/Stars/Text";
  static constexpr const char* kClosePath = "CanvasStylish/Panel/BtnClose";
  static constexpr const char* kContentPath = "CanvasStylish/Panel/Track/Content";
  static constexpr const char* kPopupPath = "CanvasStylish/Popup";
  static constexpr const char* kPopupIconPath = "CanvasStylish/Popup/Panel/Icon";
  static constexpr const char* kCustomizePath = "CanvasStylish/Popup/Panel/BtnCustomize";
  static constexpr const char* kYesPath = "CanvasStylish/Popup/Panel/BtnYes";
  // Over the start screen.
  static constexpr int kSortOrder = 30;
  static constexpr float kCardStep = 244;  // the content moves this far per track value passed
  static constexpr int kCardsBefore = 3;   // track values passed before the content sits at 0
  static constexpr const char* kClaimMessage = "Reward received successfully";

  static std::string CardPath(size_t index) { return std::string(kContentPath) + "/Card" + std::to_string(index); }
  static std::string ClaimPath(size_t index) { return CardPath(index) + "/BtnClaim"; }

  CustomStyleManager* styleData = nullptr;  // the style list (set by Build from the scene's)
  platform::Ref<platform::SceneObject> contentHolder, popupRw;
  platform::Ref<platform::Image> iconPoup;
  platform::Ref<platform::Text> starTxt;
  std::vector<platform::Ref<StylishItem>> listItem;

  // Builds the screen under `parent` (the scene's roots with nullptr), hidden, and registers
  // it with the screen manager.
  static CanvasStylish* Build(platform::SceneObject* parent = nullptr);

  void OnOpen() override;
  // However it closes, the start screen's claim dot follows what is left to claim.
  void OnClose() override;
  void Setup();
  void UpdateUI();
  void OnClickCustomize();
  void OnClickYes();
  void OnClickClose();

  // The content's horizontal position at `stars`.
  static float ContentPosition(int32_t stars);
  // Shows the claim popup with a style's icon.
  void ShowClaimPopup(const StyleData& style);

 private:
  void ScrollStep();
  bool isInit_ = false;
};

}  // namespace game
