#pragma once
// The changing cabin: the player's outfit seen from the front, with a mark on each of the
// eleven slots (Perfect, NotBad or Empty, from the theme score of what is worn there) and
// beside it a small picture of what is worn (the item's icon; the slot's own icon, faded,
// when it is empty). The marks stand in two columns down the sides so the character stays in
// view between them; they appear half a second after the screen opens. The shopping clock
// runs on here.
//   CanvasCabin                        the screen
//   CanvasCabin/TopBar/...             gold, clock and theme (shopping_header.h)
//   CanvasCabin/group<Slot>            a slot's group, e.g. groupHat
//   CanvasCabin/group<Slot>/<slot>Perfect, <slot>NotBad, <slot>Empty    its marks
//   CanvasCabin/group<Slot>/Icon       the picture of what is worn
//   CanvasCabin/BtnExit                back to shopping
//   CanvasCabin/BtnSetting             settings (the clock runs on)
#include <array>
#include <string>
#include <string_view>

#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

class Character;
class GameConfig;

class CanvasCabin : public UICanvas {
 public:
  static constexpr const char* kPath = "CanvasCabin";
  static constexpr const char* kTimerPath = "CanvasCabin/TopBar/Timer/Text";
  static constexpr const char* kGoldPath = "CanvasCabin/TopBar/Gold/Text";
  static constexpr const char* kThemeNamePath = "CanvasCabin/TopBar/Theme/Name";
  static constexpr const char* kThemeIconPath = "CanvasCabin/TopBar/Theme/Icon";
  static constexpr const char* kExitPath = "CanvasCabin/BtnExit";
  static constexpr const char* kSettingButtonPath = "CanvasCabin/BtnSetting";
  static constexpr int kSortOrder = 20;
  static constexpr double kMarksDelay = 0.5;
  static constexpr int kScoreForPerfect = 3;       // NotBad below this ...
  static constexpr int kDressScoreForPerfect = 8;  // ... and below this for a full dress

  // The eleven slots, in the order the marks are filled.
  enum class Slot { Hat, Shirt, Dress, Skirt, Shoe, Hair, Wing, Glass, Neck, Bag, Emotion };
  static constexpr size_t kSlotCount = 11;
  enum class Mark { Perfect, NotBad, Empty };
  // The slot's name in its objects' names: "hat" ... "emotion".
  static constexpr std::array<std::string_view, kSlotCount> kSlotNames = {
      "hat", "shirt", "dress", "skirt", "shoe", "hair", "wing", "glass", "neck", "bag", "emotion"};
  // "CanvasCabin/groupHat" and "CanvasCabin/groupHat/hatPerfect" ...
  static std::string GroupPath(Slot slot);
  static std::string MarkPath(Slot slot, Mark mark);
  static std::string IconPath(Slot slot);

  platform::Ref<platform::Text> goldTxt, titleTxt, timerText;
  platform::Ref<platform::Image> iconTheme;
  platform::Ref<platform::SceneObject> hatPerfect, hatNotBad, hatEmpty, groupHat;
  platform::Ref<platform::SceneObject> shirtPerfect, shirtNotBad, shirtEmpty, groupShirt;
  platform::Ref<platform::SceneObject> dressPerfect, dressNotBad, dressEmpty, groupDress;
  platform::Ref<platform::SceneObject> skirtPerfect, skirtNotBad, skirtEmpty, groupSkirt;
  platform::Ref<platform::SceneObject> shoePerfect, shoeNotBad, shoeEmpty, groupShoe;
  platform::Ref<platform::SceneObject> hairPerfect, hairNotBad, hairEmpty, groupHair;
  platform::Ref<platform::SceneObject> wingPerfect, wingNotBad, wingEmpty, groupWing;
  platform::Ref<platform::SceneObject> glassPerfect, glassNotBad, glassEmpty, groupGlass;
  platform::Ref<platform::SceneObject> neckPerfect, neckNotBad, neckEmpty, groupNeck;
  platform::Ref<platform::SceneObject> bagPerfect, bagNotBad, bagEmpty, groupBag;
  platform::Ref<platform::SceneObject> emotionPerfect, emotionNotBad, emotionEmpty, groupEmotion;

  // Builds the screen under `parent` (the scene's roots with none), hidden, and registers it
  // with the screen manager.
  static CanvasCabin* Build(platform::SceneObject* parent = nullptr);

  void OnOpen() override;
  // Closes the screen and hides every group at once.
  void OnClose() override;
  void Setup();
  void OnExitClick();
  void OnClickSetting();

  void Update() override;

 private:
  struct SlotObjects {
    platform::Ref<platform::SceneObject> CanvasCabin::*perfect;
    platform::Ref<platform::SceneObject> CanvasCabin::*notBad;
    platform::Ref<platform::SceneObject> CanvasCabin::*empty;
    platform::Ref<platform::SceneObject> CanvasCabin::*group;
  };
  static const std::array<SlotObjects, kSlotCount> kSlotObjects;

  platform::Ref<platform::SceneObject>& GroupOf(Slot slot);
  platform::Ref<platform::SceneObject>& MarkOf(Slot slot, Mark mark);
  // Puts the picture of what `player` wears in each slot beside its mark.
  void ShowIcons(const Character& player, const GameConfig& config);
  // Shows every group with the mark of what is worn in it.
  void ShowMarks();
  void SetGroupsShown(bool shown);
  platform::DelayedHandle marksDelay_;
  std::array<platform::Ref<platform::Image>, kSlotCount> icons_;
  int iconRound_ = 0;  // each showing's; an icon that arrives for an older one is dropped
};

}  // namespace game
