#pragma once
// The shopping screen: the shopping clock, the gold, the theme, the cabin button and, a
// minute into the show, the showcase button that ends shopping early. Its currentTime is
// the one clock of the shopping phase: the cabin and salon screens count it down while they
// are open, and the player reads it before sitting in a salon.
//   CanvasGameplay                            the screen
//   CanvasGameplay/TopBar/...                 gold, clock and theme (shopping_header.h)
//   CanvasGameplay/BtnCabin                   cabinBtn: into the changing cabin
//   CanvasGameplay/BtnShowcase                showcaseBtn: end shopping now (hidden at first)
//   CanvasGameplay/ShowcasePopup              showcasePopup: the confirmation
//   CanvasGameplay/ShowcasePopup/Box/BtnYes   go to the show
//   CanvasGameplay/ShowcasePopup/Box/BtnNo    keep shopping
//   CanvasGameplay/CircleHint                 circleHint: what the circles' colours mean, for
//                                             the first show's first seconds
//   CanvasGameplay/BtnSetting                 settings, over the shop (the clock runs on)
#include "platform/engine/routine.h"
#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

class CanvasGameplay : public UICanvas {
 public:
  static constexpr const char* kPath = "CanvasGameplay";
  static constexpr const char* kTimerPath = "CanvasGameplay/TopBar/Timer/Text";
  static constexpr const char* kGoldPath = "CanvasGameplay/TopBar/Gold/Text";
  static constexpr const char* kThemeNamePath = "CanvasGameplay/TopBar/Theme/Name";
  static constexpr const char* kThemeIconPath = "CanvasGameplay/TopBar/Theme/Icon";
  static constexpr const char* kCabinButtonPath = "CanvasGameplay/BtnCabin";
  static constexpr const char* kShowcaseButtonPath = "CanvasGameplay/BtnShowcase";
  static constexpr const char* kShowcasePopupPath = "CanvasGameplay/ShowcasePopup";
  static constexpr const char* kYesPath = "CanvasGameplay/ShowcasePopup/Box/BtnYes";
  static constexpr const char* kNoPath = "CanvasGameplay/ShowcasePopup/Box/BtnNo";
  static constexpr const char* kCircleHintPath = "CanvasGameplay/CircleHint";
  static constexpr const char* kSettingButtonPath = "CanvasGameplay/BtnSetting";
  static constexpr int kSortOrder = 20;  // above the joysticks, so the popup covers them

  static constexpr double kShowcaseDelay = 60.0;   // into every show, whatever its length
  static constexpr double kFirstCabinDelay = 30.0;  // the first show keeps the cabin shut this long
  static constexpr double kClassroomDelay = 35.0;   // the stage sets load while shopping
  static constexpr double kBeachDelay = 40.0;
  static constexpr float kCircleHintSeconds = 10.0f;  // of the first show's clock
  static constexpr float kShowcaseRunOut = 0.1f;   // what is left on the clock after "yes"
  static constexpr const char* kTimesUp = "TIMES UP!";

  platform::Ref<platform::Text> timerText, goldTxt, themeTxt;
  platform::Ref<platform::Image> iconTheme;
  float startTime = 0;    // this show's shopping time, seconds
  float currentTime = 0;  // seconds left; 0: the clock stands (not started, or time is up)
  float timePlayed = 0;   // seconds actually shopped
  platform::Ref<platform::SceneObject> showcasePopup, showcaseBtn, cabinBtn;
  platform::Ref<platform::SceneObject> circleHint;  // shown early in the first show
  bool isSetup = false;   // this show's clock and timed buttons have been started

  // Builds the screen under `parent` (the scene's roots with none), hidden, and registers it
  // with the screen manager.
  static CanvasGameplay* Build(platform::SceneObject* parent = nullptr);
  // The screen manager's shopping screen, or none.
  static CanvasGameplay* Shared();

  void OnOpen() override;
  // Shopping is over: the next open starts a new clock.
  void OnClose() override;
  // Hidden while the player sits in a salon; the next open carries on with the same clock.
  void OnHide();
  void Setup();

  void OnCabinClick();
  void OnClickSetting();
  void OnClickShowcase();
  void OnClickYesNo(bool isYes);

  // One frame of the shared clock, run by whichever shopping screen is open: counts down,
  // writes the whole seconds left into `timer` and, when it runs out, stops shopping (with
  // the "TIMES UP!" message when `announce`).
  void CountDown(platform::Text* timer, bool announce);
  // The clock ran out this show: shopping has stopped and the stage is on its way.
  bool shoppingOver() const { return shoppingOver_; }

  void Update() override;

 private:
  void StartTimedButtons();
  void ShowCircleHint();
  bool shoppingOver_ = false;
  platform::RoutineHandle showcaseRou_, cabinRou_, classroomRou_, beachRou_;
};

}  // namespace game
