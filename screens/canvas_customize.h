#pragma once
// Where the player chooses which owned outfit pack and which owned effect the character
// shows. Two tabs, outfits and effects, each a grid of cards: its default entry first
// (taking the pack or the effect off the character for now, the remembered one coming back
// at the next show), then the owned cards, then the others with how they are had: a
// rewarded ad for an ADS style, the star track for an Event one. Exactly one card of a tab
// carries the selection mark: the style the character wears, or the default entry when it
// wears none of the tab's.
//
//   CanvasCustomize                                    the screen
//   CanvasCustomize/Panel/BtnClose                     close
//   CanvasCustomize/Panel/TabModel, /TabEffect         the tabs (modelTab, effectTab), each with RedBg
//   CanvasCustomize/Panel/ModelScroll/Holder           the outfit cards (modelHolder)
//   CanvasCustomize/Panel/EffectScroll/Holder          the effect cards (effectHolder)
//   .../Holder/Default, .../Holder/Style<id>           a card: BtnIcon (select), Check (checkBg),
//                                                      Lock, Unlock, BtnReward, Name, BtnIcon/Icon
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "profile/style_data.h"
#include "screens/ui_canvas.h"

namespace game {

class CanvasCustomize;
class CustomStyleManager;

// One card of a tab; a default entry has no style of its own.
class CustomizeItem : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> lockIcon, checkBg, unlockTxt;
  platform::Ref<platform::Button> rwBtn;
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> nameTxt;
  StyleData thisStyle;
  bool isDefault = false;
  bool isModel = true;  // on the outfit tab

  void Setup(const StyleData& style);
  void SetupUI();
  void DisableAll();
  void OnClickIcon();
  void OnClickDefaultPreset();
  void OnClickDefaultEffect();
  void OnClickReward();

 private:
  CanvasCustomize* Screen() const;
};

class CanvasCustomize : public UICanvas {
 public:
  static constexpr const char* kPath = "CanvasCustomize";
  static constexpr const char* kClosePath = "CanvasCustomize/Panel/BtnClose";
  static constexpr const char* kModelTabPath = "CanvasCustomize/Panel/TabModel";
  static constexpr const char* kEffectTabPath = "CanvasCustomize/Panel/TabEffect";
  static constexpr const char* kModelHolderPath = "CanvasCustomize/Panel/ModelScroll/Holder";
  static constexpr const char* kEffectHolderPath = "CanvasCustomize/Panel/EffectScroll/Holder";
  static constexpr int kSortOrder = 30;
  static constexpr int kColumns = 3;

  // A card of a tab: "Default" or "Style<id>".
  static std::string CardPath(bool model, const std::string& card) {
    return std::string(model ? kModelHolderPath : kEffectHolderPath) + "/" + card;
  }
  static std::string StyleCardPath(bool model, int32_t styleId) {
    return CardPath(model, "Style" + std::to_string(styleId));
  }

  CustomStyleManager* styleData = nullptr;
  platform::Ref<platform::Button> modelTab, effectTab;
  platform::Ref<platform::SceneObject> redBgModel, redBgEffect;
  platform::Ref<platform::SceneObject> modelHolder, effectHolder, modelScrollView, effectScrollView;
  StyleData currentOutfit, currentEffect;
  std::vector<platform::Ref<CustomizeItem>> customModelList, customEffectList;

  static CanvasCustomize* Build(platform::SceneObject* parent = nullptr);

  void OnOpen() override;
  void Setup();
  void UpdateUI();
  void OnChangeTab(bool isModel);
  void OnClickClose();

  // The style the tab's cards are marked by: what the character wears (a pack or an effect
  // taken off by a default entry is none), or, with no character, what is remembered.
  StyleData Selected(bool model) const;
  // Hides the selection mark of every card of a tab, its default entry's too.
  void ClearMarks(bool model);
  // Gives the mark to the default entry of a tab where no card has it.
  void MarkDefaultWhereNone(bool model);
  // Lays a tab's cards out in the order of their holder's children.
  void Arrange(bool model);

 private:
  std::vector<platform::Ref<CustomizeItem>>& List(bool model) { return model ? customModelList : customEffectList; }
  void ShowTab(bool isModel);
  bool isInit_ = false;
};

}  // namespace game
