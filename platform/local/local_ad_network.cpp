// Configuration from the settings, and the network's life in an engine.
#include "platform/local/local_ad_network.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/local/clamped_setting.h"
#include "platform/local/local_ad_network_names.h"
#include "platform/system/http.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"

namespace platform {

using local_ad_network::kPrefix;

namespace {

double Clamped(const Settings& settings, const std::string& key, double fallback, double low, double high) {
  return ClampedSetting(settings, key, fallback, low, high, kPrefix);
}

// The setting for all kinds becomes the fallback of the kind's own. With a banner default of 0.95,
// ads.fill_rate = 0.5 gives banners 0.5, unless ads.banner.fill_rate says otherwise.
double Rate(const Settings& settings, AdKind kind, const std::string& name, double fallback) {
  const double all = Clamped(settings, "ads." + name, fallback, 0.0, 1.0);
  return Clamped(settings, "ads." + std::string(AdKindName(kind)) + "." + name, all, 0.0, 1.0);
}

}  // namespace

// ---------------------------------------------------------------- config

LocalAdNetworkConfig::LocalAdNetworkConfig() {
  // The array is indexed by the enumerator's value, so the kinds must number from 0 to
  // kAdKindCount - 1. The rates not set here keep the defaults of KindRates.
  auto& appOpen = kinds[static_cast<int>(AdKind::AppOpen)];
  appOpen.fillRate = 0.8;
  appOpen.revenueMin = 0.003;
  appOpen.revenueMax = 0.015;
  auto& banner = kinds[static_cast<int>(AdKind::Banner)];
  banner.fillRate = 0.95;
  banner.revenueMin = 0.0002;
  banner.revenueMax = 0.001;
  auto& inter = kinds[static_cast<int>(AdKind::Interstitial)];
  inter.fillRate = 0.9;
  inter.revenueMin = 0.004;
  inter.revenueMax = 0.02;
  auto& rewarded = kinds[static_cast<int>(AdKind::Rewarded)];
  rewarded.fillRate = 0.85;
  rewarded.revenueMin = 0.008;
  rewarded.revenueMax = 0.03;
}

// lateRewardRate is left alone: a late reward is still paid, only after the close.
void LocalAdNetworkConfig::AlwaysFill() {
  for (auto& k : kinds) {
    k.fillRate = 1;
    k.failureRate = 0;
    k.displayFailureRate = 0;
  }
  earlyCloseRate = 0;
}

void LocalAdNetworkConfig::NeverFill() {
  for (auto& k : kinds) k.fillRate = 0;
}

// Starts from the constructor's defaults, which serve as the fallbacks, so an unset key changes
// nothing.
LocalAdNetworkConfig LocalAdNetworkConfig::FromSettings(const Settings& settings, Clock clock) {
  LocalAdNetworkConfig c;
  c.clock = clock;
  // A negative seed wraps to a large unsigned one: -1 becomes 2^64 - 1.
  c.seed = static_cast<uint64_t>(settings.GetInt("ads.seed", 1));
  c.initLatency = Clamped(settings, "ads.init_latency", c.initLatency, 0, 600);
  c.loadLatency = Clamped(settings, "ads.latency", c.loadLatency, 0, 600);
  c.loadJitter = Clamped(settings, "ads.latency_jitter", c.loadJitter, 0, 600);
  c.showLatency = Clamped(settings, "ads.show_latency", c.showLatency, 0, 60);
  c.adSeconds = Clamped(settings, "ads.ad_seconds", c.adSeconds, 0, 600);
  // At least 1 second, where the latencies may be 0, because this interval repeats.
  c.bannerRefreshSeconds = Clamped(settings, "ads.banner.refresh_seconds", c.bannerRefreshSeconds, 1, 3600);
  c.earlyCloseRate = Clamped(settings, "ads.rewarded.early_close_rate", c.earlyCloseRate, 0, 1);
  c.lateRewardRate = Clamped(settings, "ads.rewarded.late_reward_rate", c.lateRewardRate, 0, 1);
  for (int i = 0; i < kAdKindCount; ++i) {
    const auto kind = static_cast<AdKind>(i);
    auto& k = c.kinds[i];
    k.fillRate = Rate(settings, kind, "fill_rate", k.fillRate);
    k.failureRate = Rate(settings, kind, "failure_rate", k.failureRate);
    k.displayFailureRate = Rate(settings, kind, "display_failure_rate", k.displayFailureRate);
  }
  // Read after the rates because it overrides them: "always" sets every fill rate to 1 even where
  // a rate was configured.
  const std::string fill = settings.GetString("ads.fill", "random");
  if (fill == "always") {
    c.AlwaysFill();
  } else if (fill == "never") {
    c.NeverFill();
  } else if (fill != "random") {
    log::Warning(std::string(kPrefix) + "setting ads.fill = \"" + fill +
                 "\" is not one of always, never, random; using the rates");
  }
  return c;
}

// ---------------------------------------------------------------- life

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      worker_(config_.clock == LocalAdNetworkConfig::Clock::Frames ? ServiceWorker::Clock::Frames
                                                                   : ServiceWorker::Clock::RealTime) {}

std::shared_ptr<LocalAdNetwork> LocalAdNetwork::Install(Engine& engine, const Settings& settings,
                                                        LocalAdNetworkConfig::Clock clock) {
  auto network = std::make_shared<LocalAdNetwork>(LocalAdNetworkConfig::FromSettings(settings, clock));
  network->Attach(engine);
  network->reachability_ = engine.Get<NetworkReachability>();
  engine.Provide<AdMediationService>(network);
  engine.Provide<AdOverlay>(network);
  return network;
}

LocalAdNetwork::~LocalAdNetwork() {
  // Unhooks from the frames first, so that no frame calls in once the worker has stopped.
  Detach();
  Shutdown();
}

void LocalAdNetwork::Shutdown() {
  if (!worker_.Shutdown()) log::Error(std::string(kPrefix) + "Shutdown called from a handler; ignored");
}

void LocalAdNetwork::Attach(Engine& engine) {
  // Attaching again must first remove the handler from the former engine, or that engine would go
  // on calling this network.
  Detach();
  engine_ = &engine;
  phaseHandler_ = engine.AddPhaseHandler(Phase::Loads, [this] { OnFrame(); }, true);
  link_ = SceneLink::Make(engine, "LocalAdNetwork", [this] { Shutdown(); });
}

void LocalAdNetwork::Detach() {
  // Makes a repeated call harmless, such as the destructor's after an explicit Detach.
  if (!engine_) return;
  // The engine may already be gone (it clears Current before its members go).
  if (Engine::HasCurrent() && &Engine::Current() == engine_) {
    engine_->RemovePhaseHandler(phaseHandler_);
    // Lifts the pause this network set; with its frame handler removed, nothing here would lift it
    // later.
    if (pausedApp_) engine_->SetApplicationPaused(PauseReason::FullScreenAd, false);
  }
  SceneLink::Cut(engine_, link_);
  pausedApp_ = false;
  engine_ = nullptr;
  phaseHandler_ = 0;
}

// Moves the clock before reading the flags, so that on the frames clock a show delivered in this
// frame already counts. The pause itself is set here, on the main thread, and not by the worker.
void LocalAdNetwork::OnFrame() {
  if (config_.clock == LocalAdNetworkConfig::Clock::Frames) AdvanceTo(engine_->time().unscaledTime);
  bool want = false;
  uint64_t begun = 0;
  {
    // Held only to copy the two values. The pause calls below run without it, because mutex_ is
    // not recursive and code they reach may ask this network something that locks it.
    std::lock_guard lock(mutex_);
    want = wantPause_;
    begun = showsBegun_;
  }
  // A show that began since the last frame pauses the app even if it has already ended.
  if (begun != showsSeen_ && !pausedApp_) {
    // If showsBegun_ went from 3 to 4 and the show is already over, the app is paused here and
    // resumed below within the same frame.
    pausedApp_ = true;
    engine_->SetApplicationPaused(PauseReason::FullScreenAd, true);
  }
  // Updated even while already paused; otherwise a second show begun during the pause would
  // trigger another pause after the resume.
  showsSeen_ = begun;
  if (!want && pausedApp_) {
    pausedApp_ = false;
    engine_->SetApplicationPaused(PauseReason::FullScreenAd, false);
  }
}

double LocalAdNetwork::Now() const { return worker_.Now(); }

bool LocalAdNetwork::wantsPause() const {
  std::lock_guard lock(mutex_);
  return wantPause_;
}

std::optional<bool> LocalAdNetwork::consent() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

void LocalAdNetwork::AdvanceTo(double seconds) {
  if (config_.clock != LocalAdNetworkConfig::Clock::Frames) return;
  // The call waits for the worker to finish its deliveries, so a handler running on that worker
  // would be waiting for itself.
  if (OnWorker()) {
    log::Error(std::string(kPrefix) + "AdvanceTo called from a handler; ignored");
    return;
  }
  worker_.AdvanceTo(seconds);
}

}  // namespace platform
