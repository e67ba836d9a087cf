/*
 * Puts a claim behind the network check and the ad, and pays a gift into the profile. The two
 * functions don't call each other: ClaimWithAd takes the payment as a callback from its caller.
 */
#include "screens/gift_claim.h"

#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_start.h"
#include "screens/click_sound.h"
#include "screens/gold_count_up.h"
#include "screens/ui_manager.h"
#include "services/ads_manager.h"
#include "services/internet_connection_check.h"
#include "show/feeling_manager.h"

namespace game::gift_claim {

bool ClaimWithAd(std::function<void()> grant) {
  PlayClickSound();
  // Checked before the ad is requested, so an offline player gets a message and grant is dropped
  // without running.
  if (!InternetConnectionCheck::DeviceReachable()) {
    if (FeelingManager* feeling = FeelingManager::ins.get()) feeling->PlaySoundOneShot(feeling->wearFailSound);
    if (UIManager* ui = UIManager::ins.get()) ui->ShowMsg(kNoInternet);
    return false;
  }
  return AdsManager::ShowRewardedAd(std::move(grant));
}

void PayGift(const content::Gift& gift) {
  DataManager* data = GameManager::ins ? GameManager::ins->data : nullptr;
  if (!data) {
    platform::log::Error("GiftClaim - no profile; the gift is not paid");
    return;
  }
  // Items go in before the gold because PayGold ends by saving the profile; this function makes no
  // save itself.
  for (int32_t item : gift.items) data->playerData.listItemOwned.push_back(item);
  UIManager* ui = UIManager::ins.get();
  CanvasStart* start = ui && ui->IsOpen(CanvasID::CanvasStart) ? ui->Screen<CanvasStart>(CanvasID::CanvasStart) : nullptr;
  if (start) {
    start->StartRoutine(start->ie_GetGold(gift.gold));
  } else {
    PayGold(gift.gold);
  }
}

}  // namespace game::gift_claim
