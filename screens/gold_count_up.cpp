/*
 * Pays gold first and animates it second. GoldCountUp calls PayGold before its first wait and from
 * then on touches just the text and the sound, so stopping the routine early costs the player no
 * gold.
 */
#include "screens/gold_count_up.h"

#include <cstdint>
#include <string>

#include "platform/engine/engine.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "services/analytics_manager.h"
#include "show/feeling_manager.h"

namespace game {
namespace {

void Write(const platform::Ref<platform::Text>& goldTxt, int64_t coin) {
  if (platform::Text* text = goldTxt.get()) text->text = std::to_string(coin);
}

}  // namespace

bool PayGold(int value) {
  DataManager* data = GameManager::ins ? GameManager::ins->data : nullptr;
  if (!data) {
    platform::log::Error("GoldCountUp - no profile to pay " + std::to_string(value) + " gold into");
    return false;
  }
  data->ChangeGold(value);
  data->SaveData();
  AnalyticsManager::VirtualCurrencyEarn("Coin", value, "End_Reward");
  return true;
}

platform::Routine GoldCountUp(platform::Ref<platform::Text> goldTxt, int value) {
  const DataManager* data = GameManager::ins ? GameManager::ins->data : nullptr;
  // Read before PayGold, which already adds the value to the balance.
  const int64_t from = data ? data->playerData.coin : 0;
  if (!PayGold(value)) co_return;
  co_await platform::WaitSeconds(kGoldCountDelay);
  // Steps on a beat counted from the first, so frame lengths never stretch the count.
  const double begun = platform::Time().time;
  // Whole division: 120 gold gives steps of 2, so the loop ends at 98 above the old balance and
  // the final write makes up the rest. Below 50 gold the step is 0 and the text jumps at the end.
  const int64_t step = value / kGoldCountSteps;
  for (int i = 0; i < kGoldCountSteps; ++i) {
    Write(goldTxt, from + i * step);
    if (i % kGoldChimeEvery == 0 && FeelingManager::ins)
      FeelingManager::ins->PlaySoundOneShot(FeelingManager::ins->addGoldSound);
    // Waits for what remains until the next beat: if 0.004 s of a step are gone, 0.006 s are left.
    co_await platform::WaitSeconds(begun + kGoldCountStep * (i + 1) - platform::Time().time);
  }
  // The profile may be gone if the scene was torn down while counting.
  if (GameManager::ins && GameManager::ins->data) Write(goldTxt, GameManager::ins->data->playerData.coin);
}

}  // namespace game
