#include "app/headless_run.h"

#include <cstdio>
#include <string>

#include "profile/data_manager.h"
#include "game/game_flow.h"
#include "profile/game_manager.h"
#include "core/notification_center.h"
#include "platform/log.h"
#include "catalog/remote_config_data.h"
#include "services/remote_config_manager.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// A minute of game time is far more than the start-up needs.
constexpr long kDefaultMaxFrames = 60 * 60;

// Listens for the remote configuration's outcome.
class RemoteConfigWatch : public platform::Component {
 public:
  std::string outcome;
  void Awake() override {
    OnMessageOf<Notification>(RemoteConfigManager::OnRemoteConfigUpdatedEvent,
                              [this](const Notification&) { outcome = "updated"; });
    OnMessageOf<Notification>(RemoteConfigManager::OnRemoteConfigUnavailableEvent,
                              [this](const Notification&) { outcome = "unavailable"; });
    auto* bus = NotificationCenter::DefaultCenter();
    bus->AddObserver(this, RemoteConfigManager::OnRemoteConfigUpdatedEvent);
    bus->AddObserver(this, RemoteConfigManager::OnRemoteConfigUnavailableEvent);
  }
};

}  // namespace

int HeadlessRun::Run(const LaunchOptions& options) {
  platform::Engine engine;
  const SceneAssets assets = SetUpGame(engine, options, seed);

  platform::SceneObject* watchObject = engine.CreateObject("HeadlessWatch");
  engine.DontDestroyOnLoad(watchObject);
  auto* watch = watchObject->AddComponent<RemoteConfigWatch>();

  std::printf("fashionshow: data folder %s, seed %llu\n", options.dataFolder.c_str(),
              static_cast<unsigned long long>(engine.random().seed()));
  engine.LoadScene(kFirstLoadingScene);

  const long limit = maxFrames > 0 ? maxFrames : kDefaultMaxFrames;
  auto started = [] { return GameFlow::ins && GameFlow::ins->started(); };
  long frame = 0;
  for (; frame < limit && !engine.quitRequested(); ++frame) {
    if (started() && !watch->outcome.empty()) break;
    engine.Step(kFrame);
  }
  if (!started()) {
    std::printf("start-up: did not finish in %ld frames\n", frame);
    return 1;
  }
  const PlayerData& profile = GameManager::ins->data->playerData;
  std::printf("start-up: game scene up after %.2f s of game time\n", engine.time().time);
  std::printf("profile: %d gold, %d shows played%s\n", profile.coin, profile.playTime,
              profile.isFirstPlay ? ", new player" : "");
  std::printf("remote configuration: %s (shopping clock %d s, first place %d gold)\n",
              watch->outcome.empty() ? "no answer" : watch->outcome.c_str(), assets.remoteConfig->GameplayCountdown(),
              assets.remoteConfig->top1_reward);
  if (shows > 0) std::printf("shows: this build has no show to play yet\n");
  return 0;
}

}  // namespace game
