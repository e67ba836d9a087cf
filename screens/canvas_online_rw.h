#pragma once
// The online gifts: ten gifts for time spent in the game, the first after 2 minutes, each
// next one 2 minutes longer (4, 6, ... 20), each claimed for a rewarded ad. The screen shows
// the gift that is next, its countdown (mm:ss) or its claim button, and marks it received
// once claimed. After the tenth gift nothing more can be claimed.
//   CanvasOnlineRw                     the screen
//   CanvasOnlineRw/Box/Gift<i>         gift i's picture (rwList), 0 to 9, with its Check
//                                      (checkList)
//   CanvasOnlineRw/Box/BtnReward       the claim button (rewardBtn)
//   CanvasOnlineRw/Box/ClaimIn         the wait (claimIn), ClaimIn/CountDown (countDownTxt)
//   CanvasOnlineRw/Box/Receive         received (receive)
//   CanvasOnlineRw/Box/Progress        the ten gifts as dots, filled once taken
//   CanvasOnlineRw/BtnClose            close
#include <array>

#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

class CanvasOnlineRw : public UICanvas {
 public:
  static constexpr int kGifts = 10;
  static constexpr const char* kPath = "CanvasOnlineRw";
  static constexpr const char* kRewardPath = "CanvasOnlineRw/Box/BtnReward";
  static constexpr const char* kClaimInPath = "CanvasOnlineRw/Box/ClaimIn";
  static constexpr const char* kReceivePath = "CanvasOnlineRw/Box/Receive";
  static constexpr const char* kClosePath = "CanvasOnlineRw/BtnClose";
  static constexpr int kSortOrder = 30;  // over the start screen

  platform::Ref<platform::Text> countDownTxt;
  platform::Ref<platform::SceneObject> rewardBtn, receive, claimIn;
  std::array<platform::Ref<platform::SceneObject>, kGifts> checkList{}, rwList{};
  int index = 0;  // kept as the scene has it; nothing reads it

  // Builds the screen, hidden, and registers it with the UIManager when there is one.
  static CanvasOnlineRw* Build(platform::SceneObject* parent = nullptr);

  void OnOpen() override;
  void Setup();
  void OnClickReward();
  // The items and gold of the gift the counter is at; nothing past the tenth.
  void GetDayRw();
  void OnClickClose();
  void DisableAll();
  void Update() override;

 private:
  void OnRewarded();
  void ShowProgress();
  platform::Ref<platform::SceneObject> shown_;  // the gift pictured
  std::array<platform::Ref<platform::SceneObject>, kGifts> dots_{};
};

}  // namespace game
