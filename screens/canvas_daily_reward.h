#pragma once
// The daily gifts: a calendar of seven days counted in 24-hour steps from the first login.
// Each day's gift (gold and items) can be claimed once from the moment its day has come, by
// watching a rewarded ad, in any order. A claim turns the calendar into a thank-you panel
// showing what was received.
//   CanvasDailyReward                     the screen
//   CanvasDailyReward/Main                the calendar (main)
//   CanvasDailyReward/Main/Day<i>         day i's card (DayItem), 0 to 6
//   CanvasDailyReward/Main/Day<i>/RwBtn   its claim button
//   CanvasDailyReward/Main/Hold<i>        day i's gift in detail (listRwHold)
//   CanvasDailyReward/Congrat             the thank-you panel (congrat), Congrat/Hold<i>
//   CanvasDailyReward/BtnClose            close
#include <array>
#include <string>

#include "platform/ui/ui.h"
#include "screens/ui_canvas.h"

namespace game {

class DayItem;

class CanvasDailyReward : public UICanvas {
 public:
  static constexpr int kDays = 7;
  static constexpr const char* kPath = "CanvasDailyReward";
  static constexpr const char* kMainPath = "CanvasDailyReward/Main";
  static constexpr const char* kCongratPath = "CanvasDailyReward/Congrat";
  static constexpr const char* kClosePath = "CanvasDailyReward/BtnClose";
  static constexpr int kSortOrder = 30;  // over the start screen
  // "CanvasDailyReward/Main/Day3", and its claim button.
  static std::string DayPath(int index);
  static std::string ClaimPath(int index);

  platform::Ref<platform::SceneObject> main, congrat;
  std::array<platform::Ref<DayItem>, kDays> listDayItem{};
  std::array<platform::Ref<platform::SceneObject>, kDays> listRwHold{}, listCongratHold{};

  // Builds the screen, hidden, and registers it with the UIManager when there is one.
  static CanvasDailyReward* Build(platform::SceneObject* parent = nullptr);

  void OnOpen() override;
  void Setup();
  void OnClickDetail(int index);
  void OnClickClaim(int index);
  // The day's items and gold.
  void GetDayRw(int day);
  void OnClickClose();

 private:
  void OnDayRewarded(int index);
};

}  // namespace game
