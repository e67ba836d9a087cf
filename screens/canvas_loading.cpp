/*
 * Runs a loading bar on fixed times, then hands over to the start screen. The bar measures no real
 * loading: OnOpen starts a routine that waits, then a tween fills the bar, and the tween's end
 * calls FinishLoading. That closes the screen, opens the next one and does the work of a first
 * launch. Closing early kills the tween, so the handover depends on the bar reaching its end, or
 * on there being no bar at all.
 */
#include "screens/canvas_loading.h"

#include <cstdint>

#include "catalog/game_config.h"
#include "catalog/remote_config_data.h"
#include "core/time_support.h"
#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "platform/services/notification_service.h"
#include "platform/system/log.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/loading_look.h"
#include "screens/ui_kit.h"
#include "screens/ui_manager.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"

namespace game {
namespace {

DataManager* Profile() { return GameManager::ins ? GameManager::ins->data : nullptr; }

// The remote switches: the game's record, else the ads' own (the built-in values when the
// scene gave neither).
const RemoteConfigData& RemoteConfig() {
  // Both the manager and its configuration may be absent, so each is tested before use.
  const GameConfig* config = GameManager::ins ? GameManager::ins->config : nullptr;
  if (config && config->rmtConfig) return *config->rmtConfig;
  return AdsManager::SharedRemoteConfig();
}

}  // namespace

CanvasLoading* CanvasLoading::Build(platform::SceneObject* parent) {
  platform::SceneObject* root = ui_kit::Screen(parent, kPath, kSortOrder);
  platform::Image* fill = loading_look::Build(root);
  auto* screen = root->AddComponent<CanvasLoading>();
  screen->fillImg = fill;
  screen->id = CanvasID::CanvasLoading;
  UIManager::RegisterBuilt(CanvasID::CanvasLoading, screen);
  return screen;
}

void CanvasLoading::OnOpen() {
  UICanvas::OnOpen();
  // Opened again while it runs: the bar starts over, once.
  StopAllRoutines();
  // The routine has already ended while the bar is filling, so stopping routines is not enough:
  // the old tween would still finish and call FinishLoading a second time.
  if (platform::Image* fill = fillImg.get()) platform::Tweens::Of(*engine()).Kill(fill);
  StartRoutine(ie_FakeLoading());
}

void CanvasLoading::OnClose() {
  // A closed loading screen never hands over: its bar stops where it is.
  if (platform::Image* fill = fillImg.get()) platform::Tweens::Of(*engine()).Kill(fill);
  UICanvas::OnClose();
}

platform::Routine CanvasLoading::ie_FakeLoading() {
  finishLoading = false;
  AdsManager::Instance()->Instantiate(0);
  if (platform::Image* fill = fillImg.get()) fill->SetFillAmount(kStartFill);

  // The online gift's wait starts again unless the player was away for longer than it.
  if (DataManager* data = Profile()) {
    PlayerData& p = data->playerData;
    // Computed in 64 bits so that the product and the sum cannot overflow 32. If the step were 60,
    // a track of 1000 and a count of 2 would give 1120: a quit track of 1119 restarts the wait
    // from now, and one of 1120 leaves it alone.
    const int64_t waitEnds = int64_t{p.onlineRwTrack} + int64_t{kOnlineGiftStepSeconds} * p.onlineRwCount;
    if (p.onlineQuitTrack < waitEnds) p.onlineRwTrack = TimeSupport::CurrentTimeInSecond();
  } else {
    platform::log::Error("CanvasLoading - no profile; the online gift's clock is left as it is");
  }

  co_await platform::WaitSeconds(kWait);

  // Fetched again after the wait, as the image may have been destroyed meanwhile.
  platform::Image* fill = fillImg.get();
  if (!fill) {
    platform::log::Error("CanvasLoading - no loading bar; handing over at once");
    FinishLoading();
    co_return;
  }
  // The tween belongs to the engine and runs on after this routine ends, so it must not hold a raw
  // pointer to the screen.
  platform::Ref<CanvasLoading> self(this);
  platform::Tweens::Of(*engine()).Fill(fill, 1.0f, kFillTime).SetEase(platform::Ease::Linear).OnComplete([self] {
    if (CanvasLoading* screen = self.get()) screen->FinishLoading();
  });
}

// The start screen is opened first and the tutorial after it on a first launch. A missing manager
// does not stop the launch from being recorded, but a missing profile ends the method before the
// ad is considered.
void CanvasLoading::FinishLoading() {
  OnClose();
  finishLoading = true;
  if (UIManager* manager = UIManager::ins.get()) {
    manager->OpenCanvas(CanvasID::CanvasStart);
  } else {
    platform::log::Error("CanvasLoading - no UIManager; the start screen cannot open");
  }

  DataManager* data = Profile();
  if (!data) {
    platform::log::Error("CanvasLoading - no profile; the first launch is not recorded");
    return;
  }
  PlayerData& p = data->playerData;
  if (p.playTime == 0) AnalyticsManager::Checkpoint(1);
  // Copied before the flag is cleared below. The last test needs the old value, or the app open ad
  // would be loaded on the first launch too.
  const bool firstPlay = p.isFirstPlay;
  if (firstPlay) {
    // Asked only on the first launch, and only when the service exists and the permission is not
    // yet granted.
    if (platform::NotificationService* notifications = engine()->Get<platform::NotificationService>();
        notifications && !notifications->HasPermission(platform::kPostNotificationsPermission))
      notifications->RequestPermission(platform::kPostNotificationsPermission);
    if (UIManager* manager = UIManager::ins.get()) manager->OpenCanvas(CanvasID::CanvasTutorial);
    p.firstTimeLogin = TimeSupport::CurrentTimeInSecond();
    p.isFirstPlay = false;
    data->SaveData();
  }
  if (!firstPlay && RemoteConfig().open_ad_on_off) AdsManager::LoadAppOpenAd();
}

}  // namespace game
