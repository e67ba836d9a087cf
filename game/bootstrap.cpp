#include "game/bootstrap.h"

#include "catalog/game_config.h"
#include "catalog/game_live_data.h"
#include "catalog/remote_config_data.h"
#include "catalog/scriptable_data.h"
#include "character/custom_style_manager.h"
#include "character/style_assets.h"
#include "core/main_thread_dispatcher.h"
#include "game/game_flow.h"
#include "game/show_scene.h"
#include "platform/animation/animation_system.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/local/local_ad_network.h"
#include "platform/local/local_analytics_service.h"
#include "platform/local/local_attribution_service.h"
#include "platform/local/local_in_app_review_service.h"
#include "platform/local/local_native_ad_service.h"
#include "platform/local/local_notification_service.h"
#include "platform/local/local_push_messaging_service.h"
#include "platform/local/local_partner_attribution_service.h"
#include "platform/local/local_remote_config_service.h"
#include "platform/services/attribution_component.h"
#include "platform/system/http.h"
#include "platform/system/log.h"
#include "platform/system/prefs.h"
#include "platform/system/settings.h"
#include "platform/system/wall_clock.h"
#include "profile/data_manager.h"
#include "profile/game_manager.h"
#include "screens/canvas_app_rating.h"
#include "screens/canvas_cabin.h"
#include "screens/canvas_curtain.h"
#include "screens/canvas_customize.h"
#include "screens/canvas_daily_reward.h"
#include "screens/canvas_end.h"
#include "screens/canvas_gameplay.h"
#include "screens/canvas_hair_salon.h"
#include "screens/canvas_inventory.h"
#include "screens/canvas_leader_board.h"
#include "screens/canvas_loading.h"
#include "screens/canvas_online_rw.h"
#include "screens/canvas_rate_performance.h"
#include "screens/canvas_setting.h"
#include "screens/canvas_skin_salon.h"
#include "screens/canvas_start.h"
#include "screens/canvas_stylish.h"
#include "screens/canvas_suggest.h"
#include "screens/canvas_tutorial.h"
#include "screens/consent_panel.h"
#include "screens/first_loading.h"
#include "screens/reward_manager.h"
#include "screens/screen_switch.h"
#include "screens/screens_show_ui.h"
#include "screens/ui_manager.h"
#include "services/ad_controller.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/attribution_manager.h"
#include "services/consent_flow.h"
#include "services/internet_connection_check.h"
#include "services/mediation_service_adapter.h"
#include "services/mobile_notification_manager_android.h"
#include "services/native_ad_handler.h"
#include "services/push_messaging.h"
#include "services/remote_config_manager.h"

namespace game {

void ProvideServices(platform::Engine& engine, const LaunchOptions& options) {
  const auto& folder = options.dataFolder;
  auto settings = options.settings ? options.settings : std::make_shared<platform::Settings>();
  engine.Provide<platform::Settings>(settings);
  std::shared_ptr<platform::WallClock> clock = options.wallClock;
  if (!clock) clock = std::make_shared<platform::SystemWallClock>();
  engine.Provide<platform::WallClock>(clock);
  engine.Provide<platform::PreferenceStore>(std::make_shared<platform::SqlitePreferenceStore>(folder));
  // No real network is asked: the device's reachability comes from the settings.
  const bool offline = settings->GetBool("network.offline", false);
  if (offline) platform::log::Info("Network - offline, as the setting network.offline says");
  engine.Provide<platform::NetworkReachability>(std::make_shared<platform::ManualNetworkReachability>(!offline));
  engine.Provide<platform::HttpClient>(std::make_shared<platform::CurlHttpClient>());

  engine.Provide<platform::AnalyticsService>(std::make_shared<platform::LocalAnalyticsService>(folder, clock));
  engine.Provide<platform::AttributionService>(std::make_shared<platform::LocalAttributionService>(folder, clock));
  engine.Provide<platform::PartnerAttributionService>(
      std::make_shared<platform::LocalPartnerAttributionService>(folder, clock));
  // Exact runs count ad latencies in frames so a seed replays the same ads, and take the
  // remote answer on the frame its latency says.
  const bool exact = options.headless || options.exactFrames;
  auto remoteOptions = platform::LocalRemoteConfigService::OptionsFromSettings(*settings);
  remoteOptions.exactFrames = exact;
  engine.Provide<platform::RemoteConfigService>(
      std::make_shared<platform::LocalRemoteConfigService>(engine, folder, std::move(remoteOptions)));

  // Nothing is drawn headless: the bodies need no poses.
  if (options.headless) platform::AnimationSystem::Of(engine).posing = false;

  const auto adClock = exact ? platform::LocalAdNetworkConfig::Clock::Frames
                             : platform::LocalAdNetworkConfig::Clock::RealTime;
  platform::LocalAdNetwork::Install(engine, *settings, adClock);
  platform::LocalNativeAdService::Install(
      engine, *settings, exact ? platform::ServiceWorker::Clock::Frames : platform::ServiceWorker::Clock::RealTime,
      folder, clock);
  platform::LocalNotificationService::Install(engine, *settings, folder, clock);
  platform::LocalPushMessagingService::Install(engine, folder);
  platform::LocalInAppReviewService::Install(engine, *settings, folder, clock);

  // Headless runs make no sound; the window build provides its own output.
  if (!engine.Get<platform::AudioOutput>()) engine.Provide<platform::AudioOutput>(std::make_shared<platform::SilentAudioOutput>());

  engine.Provide<platform::Assets>(std::make_shared<platform::Assets>(
      &engine, platform::ResolveAssetsFolder(),
      exact ? platform::Assets::Mode::Deterministic : platform::Assets::Mode::WhenReady));
}

// Never returns null: if the asset gives no record, a default one takes its place, and the
// attribution settings are applied in either case.
std::shared_ptr<RemoteConfigData> LoadRemoteConfigAsset(const platform::Settings& settings) {
  auto record = std::make_shared<RemoteConfigData>(
      RemoteConfigData::LoadAsset(platform::ResolveAssetsFolder() / RemoteConfigData::kAssetPath)
          .value_or(RemoteConfigData{}));
  record->ApplyAttributionSettings(settings);
  return record;
}

namespace {

void BuildFirstLoadingScene(platform::Engine& engine) {
  platform::SceneObject* data = engine.CreateObject("ScriptableData");
  data->AddComponent<ScriptableData>()->isDontDestroy = true;
  FirstLoading::Build(engine);
}

void BuildGameScene(platform::Engine& engine, const SceneAssets& assets) {
  RemoteConfigData* record = assets.remoteConfig.get();

  // Services first: they live for the whole run and the managers below reach them.
  engine.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
  auto* remote = engine.CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
  remote->remoteConfigData = record;
  platform::SceneObject* attributionObject = engine.CreateObject("AttributionManager");
  platform::SceneObject* sdk = engine.CreateObject("AttributionSdk", attributionObject);
  sdk->SetActive(false);  // the manager activates it once configured
  sdk->AddComponent<platform::AttributionComponent>();
  attributionObject->AddComponent<AttributionManager>()->RemoteConfigData = record;

  platform::SceneObject* adsObject = engine.CreateObject("AdsManager");
  auto* adapter = engine.CreateObject("AdsMediation", adsObject)->AddComponent<MediationServiceAdapter>();
  auto* ads = adsObject->AddComponent<AdsManager>();
  ads->remoteConfigData = record;
  ads->_adsMediation = platform::Ref<AdsMediation>(adapter);
  engine.CreateObject("AdController")->AddComponent<AdController>();
  // Before the start screen, which puts the native ad's panel in its hands.
  engine.CreateObject("NativeAdHandler")->AddComponent<NativeAdHandler>()->remoteConfigData = record;
  engine.CreateObject("MobileNotificationManagerAndroid")->AddComponent<MobileNotificationManagerAndroid>();
  engine.CreateObject("PushMessaging")->AddComponent<PushMessaging>();

  platform::SceneObject* consentObject = engine.CreateObject("ConsentFlow");
  consentObject->AddComponent<ConsentFlow>();
  ConsentPanel::Build(consentObject);
  engine.CreateObject("InternetConnectionCheck")->AddComponent<InternetConnectionCheck>();

  engine.CreateObject("GameLiveData")->AddComponent<GameLiveData>();
  // The style list before the screens that show it.
  engine.CreateObject("CustomStyleManager")->AddComponent<CustomStyleManager>()->StartLoading(kStyleListAddress);

  // The screens' manager (with the joysticks) before the show, which takes its joysticks;
  // every screen registers with it as it is built.
  UIManager::Build();
  ScreenSwitch::Build();
  CanvasLoading::Build();
  CanvasStart::Build();
  CanvasGameplay::Build();
  CanvasCabin::Build();
  CanvasHairSalon::Build();
  CanvasSkinSalon::Build();
  CanvasRatePerformance::Build();
  CanvasCurtain::Build();
  CanvasLeaderBoard::Build();
  CanvasEnd::Build();
  CanvasInventory::Build();
  CanvasStylish::Build();
  CanvasCustomize::Build();
  CanvasSuggest::Build();
  CanvasSetting::Build();
  CanvasDailyReward::Build();
  CanvasOnlineRw::Build();
  CanvasAppRating::Build();
  // After the screens it coaches on, so it draws over them.
  CanvasTutorial::Build();
  engine.CreateObject("RewardManager")->AddComponent<RewardManager>();
  engine.Provide<ShowUi>(std::make_shared<ScreensShowUi>());
  BuildShowScene(engine);

  // The game manager comes last in the scene data, with its configuration and profile.
  platform::SceneObject* gm = engine.CreateObject("GameManager");
  auto* config = engine.CreateObject("GameConfig", gm)->AddComponent<GameConfig>();
  config->rmtConfig = record;
  config->LoadDefaultResources();  // the bare materials, kind icons and the Hair2 template
  auto* data = engine.CreateObject("DataManager", gm)->AddComponent<DataManager>();
  auto* manager = gm->AddComponent<GameManager>();
  manager->config = config;
  manager->data = data;
  gm->AddComponent<GameFlow>();
  // The adapter shows no app-open ad before the player's first show.
  adapter->playTime = [] {
    return GameManager::ins && GameManager::ins->data ? GameManager::ins->data->playerData.playTime : 0;
  };
}

}  // namespace

SceneAssets SetUpGame(platform::Engine& engine, const LaunchOptions& options, std::optional<uint64_t> seed) {
  // Asked for, a seed replays a run; otherwise every run is a new one.
  engine.random().Seed(seed ? *seed : platform::Random::FromSystem());
  ProvideServices(engine, options);
  SceneAssets assets{LoadRemoteConfigAsset(*engine.Get<platform::Settings>())};
  RegisterScenes(engine, assets);
  return assets;
}

void RegisterScenes(platform::Engine& engine, SceneAssets assets) {
  // The dispatcher must be made on the main thread before any service thread can reach it.
  MainThreadDispatcher::Instance();
  engine.RegisterScene(kFirstLoadingScene, [](platform::Engine& e) { BuildFirstLoadingScene(e); });
  // The builder holds its own copy of `assets`, which keeps the record alive after the caller
  // drops theirs. Building the scene again would reuse that record with whatever values it then
  // has.
  engine.RegisterScene(kGameScene, [assets](platform::Engine& e) { BuildGameScene(e, assets); });
}

}  // namespace game
