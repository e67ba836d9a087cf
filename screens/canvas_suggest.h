#pragma once
// The suggestion popup the start screen opens every few shows: up to three styles the
// player does not own (no titles, nothing of the star track), each free for a rewarded
// ad. A style earned here is worn at once and saved at once. With nothing left to suggest
// the popup closes as it opens, silently.
//
//   CanvasSuggest                           the screen
//   CanvasSuggest/Panel/Holder              the entries (holder), Style<id> each: Icon, Name,
//                                           BtnReward (rwBtn), Owned (ownedImg)
//   CanvasSuggest/Panel/BtnClose            no, thanks
#include <string>

#include "platform/ui/ui.h"
#include "profile/style_data.h"
#include "screens/ui_canvas.h"

namespace game {

class CustomStyleManager;

class SuggestItem : public platform::Component {
 public:
  platform::Ref<platform::Button> rwBtn;
  platform::Ref<platform::SceneObject> ownedImg;
  platform::Ref<platform::Text> nameTxt;
  platform::Ref<platform::Image> icon;
  StyleData thisStyle;

  void Setup(const StyleData& style);
  void OnClickReward();
};

class CanvasSuggest : public UICanvas {
 public:
  static constexpr const char* kPath = "CanvasSuggest";
  static constexpr const char* kHolderPath = "CanvasSuggest/Panel/Holder";
  static constexpr const char* kClosePath = "CanvasSuggest/Panel/BtnClose";
  // Over the start screen and the popups it opens.
  static constexpr int kSortOrder = 40;

  static std::string EntryPath(int32_t styleId) {
    return std::string(kHolderPath) + "/Style" + std::to_string(styleId);
  }

  CustomStyleManager* customData = nullptr;
  platform::Ref<platform::SceneObject> holder;

  static CanvasSuggest* Build(platform::SceneObject* parent = nullptr);

  void OnOpen() override;
  void Setup();
  void OnClickClose();
};

}  // namespace game
