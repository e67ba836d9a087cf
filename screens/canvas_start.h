#pragma once
// The screen between shows: the gold, the coming show's theme, the entry buttons to the
// side screens and the start button. Start rolls the theme like a slot machine (2.5 s),
// stocks the map meanwhile and counts 3-2-1-GO; 4 s after the roll the screen closes
// itself and shopping begins. During the count a rewarded ad buys a new roll. While open
// it keeps the reminder dots of the daily and online gifts up to date.
//
// Idle (start shown, countDown 9999) -> rolling (switch shown, not clickable) -> counting
// down (isChoseTheme, switch clickable; a rewarded re-roll goes back to rolling) -> closed.
// Every open returns it to idle; playTime counts up once per show, when it closes.
//
//   CanvasStart                      the screen
//   CanvasStart/Gold/Text            the player's gold (goldTxt)
//   CanvasStart/Theme/Icon           the theme's picture (themeIcon)
//   CanvasStart/Theme/Name           the theme's name (themeTxt)
//   CanvasStart/CountDown            "3", "2", "1", "GO" (countDownTxt, with anim)
//   CanvasStart/BtnStart             start (startBtn)
//   CanvasStart/BtnSwitchTheme       a new roll for a rewarded ad (switchThemeBtn)
//   CanvasStart/BtnSetting           settings
//   CanvasStart/BtnInventory         inventory
//   CanvasStart/BtnDaily             daily gift (dailyBtn), its dot Dot (dailyDot)
//   CanvasStart/BtnOnline            online gift (onlineBtn), its dot Dot (onlineDot) and
//                                    its mm:ss CountDown (onlineCdTxt)
//   CanvasStart/BtnStylish           stylish packs (stylishBtn), its dot Dot (stylishDot)
//   CanvasStart/BtnCustom            customize (customBtn)
//   CanvasStart/Wifi                 the offline indicator (wifi)
//   CanvasStart/NativeAd             the native ad (screens/native_ad_panel.h)
//   CanvasStart/QuitPopup            the back key's question: leave the game? (quitPopup)
#include <string>
#include <string_view>

#include "catalog/item_types.h"
#include "platform/animation/animator.h"
#include "platform/engine/routine.h"
#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

struct ThemeData;

class CanvasStart : public UICanvas {
 public:
  static constexpr const char* kPath = "CanvasStart";
  static constexpr const char* kGoldTextPath = "CanvasStart/Gold/Text";
  static constexpr const char* kThemeCardPath = "CanvasStart/Theme";
  static constexpr const char* kThemeIconPath = "CanvasStart/Theme/Icon";
  static constexpr const char* kThemeTextPath = "CanvasStart/Theme/Name";
  static constexpr const char* kCountDownTextPath = "CanvasStart/CountDown";
  static constexpr const char* kStartButtonPath = "CanvasStart/BtnStart";
  static constexpr const char* kSwitchThemeButtonPath = "CanvasStart/BtnSwitchTheme";
  static constexpr const char* kSettingButtonPath = "CanvasStart/BtnSetting";
  static constexpr const char* kInventoryButtonPath = "CanvasStart/BtnInventory";
  static constexpr const char* kDailyButtonPath = "CanvasStart/BtnDaily";
  static constexpr const char* kDailyDotPath = "CanvasStart/BtnDaily/Dot";
  static constexpr const char* kOnlineButtonPath = "CanvasStart/BtnOnline";
  static constexpr const char* kOnlineDotPath = "CanvasStart/BtnOnline/Dot";
  static constexpr const char* kOnlineCountDownPath = "CanvasStart/BtnOnline/CountDown";
  static constexpr const char* kStylishButtonPath = "CanvasStart/BtnStylish";
  static constexpr const char* kStylishDotPath = "CanvasStart/BtnStylish/Dot";
  static constexpr const char* kCustomButtonPath = "CanvasStart/BtnCustom";
  static constexpr const char* kWifiPath = "CanvasStart/Wifi";
  static constexpr const char* kQuitPopupPath = "CanvasStart/QuitPopup";
  static constexpr const char* kQuitYesPath = "CanvasStart/QuitPopup/Box/BtnYes";
  static constexpr const char* kQuitNoPath = "CanvasStart/QuitPopup/Box/BtnNo";

  // Above the joysticks' canvas, which shares the bottom of the screen with the start button.
  static constexpr int kSortOrder = 20;

  static constexpr const char* kThemePlaceholder = "THEME";
  static constexpr const char* kCountDownState = "CountDown";
  static constexpr float kIdleCountDown = 9999;
  static constexpr float kShowDelay = 4;       // from the roll's end to the show
  static constexpr int kRollSteps = 50;
  static constexpr double kRollStep = 0.05;    // so a roll lasts 2.5 s
  static constexpr double kStarFlightDelay = 3;
  static constexpr float kStarRise = 150;      // the stars start this far above the screen's centre
  // The start button's centre above the screen's bottom; the native ad's below its top,
  // under the gold and the settings; the theme card's centre, a fraction of the height.
  static constexpr float kStartButtonHeight = 270;
  static constexpr float kNativeAdBelowTop = 306;
  static constexpr float kThemeCardAt = 0.676f;
  static constexpr float kDoorOpenHeight = 4;
  static constexpr double kDoorOpenTime = 1;

  platform::Ref<platform::Text> themeTxt, goldTxt, countDownTxt, onlineCdTxt;
  platform::Ref<platform::Image> themeIcon;
  platform::Ref<platform::Button> startBtn, switchThemeBtn;
  platform::Ref<platform::Animator> anim;  // plays kCountDownState during the count; disabled otherwise
  platform::RoutineHandle countDownCou;    // ie_CountDown
  platform::RoutineHandle startCou;        // the map's stocking, a routine of the map manager
  platform::Ref<platform::SceneObject> dailyDot, onlineDot, stylishDot;
  platform::Ref<platform::SceneObject> dailyBtn, onlineBtn, stylishBtn, customBtn;
  platform::Ref<platform::SceneObject> wifi;
  platform::Ref<platform::SceneObject> quitPopup;
  float countDown = kIdleCountDown;  // seconds left before the show starts
  bool isChoseTheme = false;         // a theme is rolled and the count runs

  // Builds the screen under `parent` (the scene's roots with nullptr), hidden, and registers
  // it with the UIManager when there is one.
  static CanvasStart* Build(platform::SceneObject* parent = nullptr);

  // A theme's name as the player reads it: a space between a lower-case letter and an
  // upper-case one that follows it.
  static std::string ThemeDisplayName(ThemePool theme);
  static std::string SpacedName(std::string_view name);

  void OnOpen() override;
  // The start of a show: counts the show (playTime) and reports it.
  void OnClose() override;

  void Setup();
  void OnClickStart();
  void OnClickSwitchTheme();
  void OnClickSetting();
  void OnClickInventory();
  void OnClickDaily();
  void OnClickOnline();
  void OnClickStylish();
  void OnClickCustom();

  void CheckReward();
  void CheckStylishClaim();
  void CheckWifi();

  // The gold-collect count-up on this screen's gold text (gold_count_up.h); start it on
  // this screen: StartRoutine(ie_GetGold(value)).
  platform::Routine ie_GetGold(int value);

  void Update() override;

 private:
  platform::Routine ie_SwitchTheme();
  platform::Routine ie_CountDown();
  void StartRoll();
  void StopCountDown();
  void OnSwitchThemeRewarded(long long round);
  void BeginShow();
  void ShowTheme(const ThemeData& theme);
  void FlyStars(int count);
  void SetSwitchClickable(bool clickable);
  void PlacePlayerAtStart();

  platform::RoutineHandle rollCou_;
  platform::DelayedHandle starFlight_;
  // Counts the opens, so a reward earned for an earlier round changes nothing.
  long long round_ = 0;
};

}  // namespace game
