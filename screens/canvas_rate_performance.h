#pragma once
// The catwalk screen: while a rival walks the player gives it one to five stars, camera
// flashes go off over the screen, a tab picks the pose the player's own character strikes at
// the end of the catwalk, and from the second show on a skip button jumps to the player's walk.
//   CanvasRatePerformance                       the screen
//   CanvasRatePerformance/Gold/Text             the player's gold (goldTxt)
//   CanvasRatePerformance/Theme/Icon, /Text     the show's theme (iconTheme, themeTxt)
//   CanvasRatePerformance/BtnSkip               skips the rivals still to walk (skipBtn)
//   CanvasRatePerformance/BtnAnimTab            opens the pose picker
//   CanvasRatePerformance/BtnSetting            settings
//   CanvasRatePerformance/RateTable             the vote (rateTable), shown while a rival walks
//   CanvasRatePerformance/RateTable/Star<i>     star i, 0 to 4; its "On" child is the lit star
//   CanvasRatePerformance/RateTable/EmoPos      where the faces after a vote start
//   CanvasRatePerformance/AnimTable             the pose picker (animTable)
//   CanvasRatePerformance/AnimTable/<state>     one pose, named by its animation state; "Bg"
//                                               is its highlight
//   CanvasRatePerformance/AnimTable/BtnCancel   closes the picker
//   CanvasRatePerformance/WhitePanel            the camera flash over the whole screen
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

class CanvasRatePerformance;

// One pose of the picker.
class AnimItem : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> bg;  // the highlight
  bool isClickable = true;
  std::string animState;  // what its button passes to OnClickAnim
  platform::Ref<CanvasRatePerformance> screen;

  void OnClickAnim(const std::string& str);
};

class CanvasRatePerformance : public UICanvas {
 public:
  static constexpr int kStarCount = 5;
  static constexpr const char* kPath = "CanvasRatePerformance";
  static constexpr const char* kGoldTextPath = "CanvasRatePerformance/Gold/Text";
  static constexpr const char* kThemeIconPath = "CanvasRatePerformance/Theme/Icon";
  static constexpr const char* kThemeTextPath = "CanvasRatePerformance/Theme/Text";
  static constexpr const char* kSkipPath = "CanvasRatePerformance/BtnSkip";
  static constexpr const char* kAnimTabPath = "CanvasRatePerformance/BtnAnimTab";
  static constexpr const char* kRateTablePath = "CanvasRatePerformance/RateTable";
  static constexpr std::array<const char*, kStarCount> kStarPaths = {
      "CanvasRatePerformance/RateTable/Star0", "CanvasRatePerformance/RateTable/Star1",
      "CanvasRatePerformance/RateTable/Star2", "CanvasRatePerformance/RateTable/Star3",
      "CanvasRatePerformance/RateTable/Star4"};
  static constexpr const char* kEmoPosPath = "CanvasRatePerformance/RateTable/EmoPos";
  static constexpr const char* kAnimTablePath = "CanvasRatePerformance/AnimTable";
  static constexpr const char* kCancelPath = "CanvasRatePerformance/AnimTable/BtnCancel";
  static constexpr const char* kWhitePanelPath = "CanvasRatePerformance/WhitePanel";
  // The poses offered, each a state of the character's animation controller.
  static constexpr std::array<std::string_view, 5> kAnimStates = {"Pose", "Wave", "Spin", "Bow", "Dance"};
  static std::string AnimItemPath(std::string_view state);

  static constexpr double kPhotoStep = 0.05;  // the flash routine's beat
  static constexpr float kFlashOpacity = 0.35f;

  platform::Ref<platform::SceneObject> rateTable;
  std::array<platform::Ref<platform::SceneObject>, kStarCount> starOns;
  bool isRated = false;
  platform::Ref<platform::SceneObject> animTable;
  std::vector<platform::Ref<AnimItem>> listAnim;
  std::string chosenAnim;  // empty: none picked
  platform::Ref<platform::Text> goldTxt, themeTxt;
  platform::Ref<platform::Image> iconTheme;
  platform::Ref<platform::Button> skipBtn;
  platform::Ref<platform::SceneObject> whitePanel;
  platform::Ref<platform::SceneObject> spawnEmoPos;
  platform::RoutineHandle photoCou;
  int32_t photoInterval = 3;  // steps from a flash routine's start to its first flash

  // Builds the screen under `parent` (the scene's roots with nullptr), hidden, and registers
  // it with the screen manager.
  static CanvasRatePerformance* Build(platform::SceneObject* parent = nullptr);

  void OnOpen() override;
  // The reset before each rival's vote.
  void Setup();

  void OnBtnClickStar(int temp);
  void OnClickAnimTab();
  void OnClickCancel();
  void OnClickSkip();
  void OnClickSetting();
  // Picking a pose (AnimItem::OnClickAnim, once the entry has taken the press).
  void ChooseAnim(AnimItem& item, const std::string& str);

  // The flashes: a step every 0.05 s; a flash at the photoInterval-th step lasting one
  // step; after each, a dark gap of 3 to 6 steps. Runs on the component that starts it.
  platform::Routine ie_TakePhoto();

  // What the catwalk asks of this screen. The flash routine runs on `owner`: starting stops
  // the one running, stopping also hides the flash.
  void StartPhotoFlashes(platform::Component& owner);
  void StopPhotoFlashes();
  void SetRateTableShown(bool shown);
  void ResetVoting() { Setup(); }
  const std::string& ChosenAnim() const { return chosenAnim; }
  // The player has reached the performing spot: the pose can no longer change.
  void LockAnimPicker();
};

}  // namespace game
