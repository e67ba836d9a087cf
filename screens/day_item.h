#pragma once
// One day of the daily-gift calendar. Day i opens at firstTimeLogin + 86400 x i and shows
// one look, chosen when the calendar is set up (not refreshed while it stays open):
// claimed (bgRed with the check), claimable (the claim button), opening within a day (the
// hh:mm:ss countdown, written every frame), or locked (the veil).
//   <Day>             the card (tap: its gift in detail); Title "DAY n", Gift, Gold
//   <Day>/BgRed, Check, Pointer, Received, RwBtn, Claimin (Claimin/CountDown), Blur
#include <cstdint>

#include "platform/engine/scene.h"
#include "platform/ui/ui.h"

namespace game {

class CanvasDailyReward;

class DayItem : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> bgRed, check, pointer, received, rwBtn, claimin, blur;
  platform::Ref<platform::Text> countDownTxt;
  int dayIndex = 0;
  int32_t rwTime = 0;  // when the day opens

  // The card of day `index` under the calendar `screen`'s `parent`.
  static DayItem* Build(platform::SceneObject* parent, CanvasDailyReward* screen, int index, glm::vec2 offset);

  void Setup(int index);
  void SetupUI();
  void DisableAll();
  void Update() override;
};

}  // namespace game
