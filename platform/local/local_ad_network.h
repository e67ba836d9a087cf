#pragma once
// The ad-mediation service on this machine. It behaves like a real one: initialisation,
// loads and shows complete after a latency, and every notification comes from a worker
// thread of its own. Per ad kind it fills or not, fails now and then, sometimes fails to
// display, pays revenue per impression, and a rewarded ad may be closed early without its
// reward. A full-screen ad "shows" for a few seconds while the game is paused, as on a phone.
//
// Two clocks:
//  - Frames (headless): latencies and ad lengths count the engine's frame clock (its
//    unscaled time, so a frozen tutorial cannot hang an ad). Each frame the main thread hands
//    the worker the new time and waits until the worker has delivered everything due by
//    then, in due order. A seed therefore replays the same ads, callback for callback, while
//    the callbacks still come from the worker thread.
//  - RealTime (window): the worker keeps its own steady clock and delivers when things are
//    due; the window draws CurrentAd() and the player may close it.
//
// Settings (settings.json or FASHIONSHOW_* variables), all optional:
//   ads.seed                    seed of the network's own generator (default 1)
//   ads.fill                    "always" (every load fills, nothing fails or closes early),
//                               "never" (no load fills) or "random" (default: the rates)
//   ads.init_latency            seconds until initialised (1)
//   ads.latency                 mean seconds of a load (1.5); ads.latency_jitter +- (1)
//   ads.show_latency            seconds from a show to displayed (0.25)
//   ads.ad_seconds              length of a full-screen ad (5)
//   ads.fill_rate, ads.failure_rate, ads.display_failure_rate   for every kind, and per kind
//                               as ads.<kind>.fill_rate ... (kind: app_open, banner,
//                               interstitial, rewarded)
//   ads.rewarded.early_close_rate  share of rewarded ads the player closes early (0.1)
//   ads.rewarded.late_reward_rate  share whose reward is reported after the close (0.2)
//   ads.banner.refresh_seconds  a shown banner reloads this often (30)
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/local/scene_link.h"
#include "platform/local/service_worker.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/system/random.h"

namespace platform {

class NetworkReachability;

class Component;
class Engine;
class Settings;

struct LocalAdNetworkConfig {
  enum class Clock { Frames, RealTime };

  struct KindRates {
    double fillRate = 0.9;
    double failureRate = 0.03;         // a load fails outright (time-out, network error)
    double displayFailureRate = 0.02;  // a filled ad fails to display
    double revenueMin = 0.001;         // US dollars per impression
    double revenueMax = 0.01;
  };

  Clock clock = Clock::Frames;
  uint64_t seed = 1;
  double initLatency = 1.0;
  double loadLatency = 1.5;
  double loadJitter = 1.0;
  double showLatency = 0.25;
  double adSeconds = 5.0;
  double bannerRefreshSeconds = 30.0;
  double earlyCloseRate = 0.1;
  double lateRewardRate = 0.2;
  std::string rewardLabel = "reward";
  int rewardAmount = 1;
  KindRates kinds[kAdKindCount];

  LocalAdNetworkConfig();
  // Every rate in [0, 1] and every time >= 0; out-of-range settings are clamped with a warning.
  static LocalAdNetworkConfig FromSettings(const Settings& settings, Clock clock);
  // Every load fills and nothing fails (ads.fill = always).
  void AlwaysFill();
  // No load fills (ads.fill = never).
  void NeverFill();
};

class LocalAdNetwork : public AdMediationService, public AdOverlay {
 public:
  // Error codes, as the network reports them.
  static constexpr int kNoFill = 204;
  static constexpr int kTimeout = -1001;
  static constexpr int kNetworkError = -1009;
  static constexpr int kNotReady = -23;
  static constexpr int kAlreadyShowing = -24;
  static constexpr int kDisplayFailed = -4205;
  static constexpr int kInvalidAdUnit = -5603;
  static constexpr int kNotInitialized = -5601;

  explicit LocalAdNetwork(LocalAdNetworkConfig config);
  // The network the front end gives the game: configured from the settings, attached to the
  // engine and provided on it as the ad-mediation service and the ad overlay.
  static std::shared_ptr<LocalAdNetwork> Install(Engine& engine, const Settings& settings,
                                                 LocalAdNetworkConfig::Clock clock);
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  // Hooks the network into the engine's frames: each frame it advances the frames clock
  // and pauses or resumes the app around full-screen ads. Detaches itself when destroyed.
  // Attach also puts a small object in the scene that shuts the network down when the
  // scene is torn down; attached before the scene is built (as Install is meant to be
  // used), it goes first, so no notification reaches game objects that are going away.
  void Attach(Engine& engine);
  void Detach();
  // Stops the worker: nothing is delivered any more. Idempotent; not from a handler.
  void Shutdown();

  // Frames clock: delivers everything due by `seconds` on the worker and returns once it
  // has. Ignored on the real-time clock and from inside a handler.
  void AdvanceTo(double seconds);
  // The network's clock now.
  double Now() const;

  // Whether the network wants the app paused (a full-screen ad is up).
  bool wantsPause() const;

  // ---- AdMediationService ----
  std::string_view Name() const override { return "LocalAdNetwork"; }
  SubscriptionId SubscribeInitialized(std::function<void()> handler) override;
  SubscriptionId Subscribe(AdKind kind, AdServiceHandlers handlers) override;
  void Unsubscribe(SubscriptionId id) override;
  void SetSdkKey(const std::string& key) override;
  void SetHasUserConsent(bool consent) override;
  void Initialize() override;
  bool IsInitialized() const override;
  bool IsReady(AdKind kind, const std::string& adUnitId) const override;
  void Load(AdKind kind, const std::string& adUnitId) override;
  void Show(AdKind kind, const std::string& adUnitId, const std::string& placement) override;
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;

  // ---- AdOverlay ----
  std::optional<ShowingAd> CurrentAd() const override;
  void CloseCurrentAd() override;
  std::optional<BannerView> Banner() const override;

  // What consent the service was told, if any (tests, diagnostics).
  std::optional<bool> consent() const;
  const LocalAdNetworkConfig& config() const { return config_; }

 private:
  struct Slot {  // one ad unit of a full-screen kind
    bool loading = false;
    bool ready = false;
    std::string network;
  };
  struct Showing {
    uint64_t id = 0;
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    std::string network;
    double endsAt = 0;
    bool displayed = false;
    bool earnsReward = false;   // a rewarded ad watched to its end
    bool lateReward = false;    // its reward is reported after the close
  };
  struct BannerState {
    BannerPosition position = BannerPosition::BottomCenter;
    AdColor background;
    bool visible = false;
    bool loaded = false;
    bool loading = false;
    bool impressionCounted = false;
    bool refreshDue = false;  // the refresh came while hidden: reload when shown
    std::string network;
    uint64_t generation = 0;  // refresh events of an older load are dropped
  };
  struct Subscription {
    SubscriptionId id;
    std::optional<AdKind> kind;  // none: the initialised notification
    AdServiceHandlers handlers;
    std::function<void()> initialized;
  };
  using Delivery = std::function<void()>;

  bool OnWorker() const { return worker_.OnWorker(); }
  double ClockNow() const { return worker_.Now(); }
  // With mutex_ held: `run` runs on the worker, with mutex_ held, at `due`; the
  // notifications it queues are delivered, mutex_ let go, before the next event runs.
  void Schedule(double due, std::function<void()> run);
  void RunEvent(const std::function<void()>& run);
  void Deliver(std::vector<Delivery>& deliveries);
  void OnFrame();

  // All with mutex_ held; they queue deliveries for the worker to make.
  double Draw();
  double LoadLatency();
  std::string PickNetwork();
  void StartLoad(AdKind kind, const std::string& adUnitId);
  // `online`: whether the device had a network when the load was asked for.
  void FinishLoad(AdKind kind, const std::string& adUnitId, bool online);
  void StartBannerLoad(const std::string& adUnitId);
  void FinishBannerLoad(const std::string& adUnitId, uint64_t generation, bool online);
  void CountBannerImpression(const std::string& adUnitId, BannerState& banner);
  void EndShow(uint64_t showId, bool closedByPlayer);
  void Impression(AdKind kind, const std::string& adUnitId, const std::string& network, const std::string& placement);
  void Notify(AdKind kind, std::function<void(const AdServiceHandlers&)> call);
  static AdServiceError Error(int code, std::string message, std::string info);

  LocalAdNetworkConfig config_;

  mutable std::mutex mutex_;
  std::vector<Delivery> pending_;      // made by the worker outside mutex_

  Random random_;
  std::string sdkKey_;
  std::optional<bool> consent_;
  bool initializeCalled_ = false;
  bool initialized_ = false;
  std::map<std::pair<AdKind, std::string>, Slot> slots_;
  std::optional<Showing> showing_;
  uint64_t nextShowId_ = 1;
  std::map<std::string, BannerState> banners_;
  std::string firstBanner_;
  bool wantPause_ = false;
  uint64_t showsBegun_ = 0;  // a show that begins and ends within one tick still pauses

  // Held by the worker while it delivers, and by Subscribe/Unsubscribe, so an unsubscribed
  // handler never runs afterwards. Recursive: handlers may (un)subscribe.
  mutable std::recursive_mutex deliverLock_;
  std::vector<Subscription> subscriptions_;  // guarded by deliverLock_
  SubscriptionId nextSubscription_ = 1;

  Engine* engine_ = nullptr;
  // The device's network, as the engine was given it: offline, nothing loads.
  const NetworkReachability* reachability_ = nullptr;
  int phaseHandler_ = 0;
  Ref<SceneLink> link_;  // the scene object that shuts the network down with the scene
  bool pausedApp_ = false;  // main thread only
  uint64_t showsSeen_ = 0;  // main thread only

  ServiceWorker worker_;  // last: it goes first, before what its events touch
};

}  // namespace platform
