#include "screens/gold_count_up.h"

#include <string>

#include "platform/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "services/analytics_manager.h"
#include "show/feeling_manager.h"

namespace game {
namespace {

constexpr double kHoldBeforeCount = 1.0;
constexpr int kCountSteps = 50;
constexpr double kCountStep = 0.01;
constexpr int kChimeEvery = 5;

DataManager* Data() { return GameManager::ins ? GameManager::ins->data : nullptr; }

}  // namespace

platform::Routine ie_GoldCountUp(platform::Ref<platform::Text> goldText, int value) {
  DataManager* data = Data();
  if (!data) {
    platform::log::Error("GoldCountUp - no profile to pay " + std::to_string(value) + " gold into");
    co_return;
  }
  const long long start = data->playerData.coin;  // wide: start + steps may pass the int range
  data->ChangeGold(value);
  data->SaveData();
  AnalyticsManager::VirtualCurrencyEarn("Coin", value, "End_Reward");
  co_await platform::WaitSeconds(kHoldBeforeCount);
  const long long step = value / kCountSteps;
  for (int i = 0; i < kCountSteps; ++i) {
    if (platform::Text* text = goldText.get()) text->text = std::to_string(start + i * step);
    if (i % kChimeEvery == 0 && FeelingManager::ins)
      FeelingManager::ins->PlaySoundOneShot(FeelingManager::ins->addGoldSound);
    co_await platform::WaitSeconds(kCountStep);
  }
  // The profile may have gone in the wait (a scene load); the text then keeps its last step.
  if (DataManager* now = Data())
    if (platform::Text* text = goldText.get()) text->text = std::to_string(now->playerData.coin);
}

}  // namespace game
