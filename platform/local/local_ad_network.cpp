#include "platform/local/local_ad_network.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings.h"

namespace platform {
namespace {

constexpr std::string_view kPrefix = "LocalAdNetwork - ";

// The networks behind the mediation; each ad is filled by one of them.
constexpr std::array<std::string_view, 4> kNetworks = {"Harbor Ads", "Maple Exchange", "Quartz Media",
                                                       "Lantern Network"};

std::string_view FormatOf(AdKind kind) {
  switch (kind) {
    case AdKind::AppOpen: return "APP_OPEN";
    case AdKind::Banner: return "BANNER";
    case AdKind::Interstitial: return "INTER";
    case AdKind::Rewarded: return "REWARDED";
  }
  return "INTER";
}

bool EventAfter(const auto& a, const auto& b) {
  // A min-heap on (due, sequence): equal times keep the order they were scheduled in.
  if (a.due != b.due) return a.due > b.due;
  return a.sequence > b.sequence;
}

double Clamped(const Settings& settings, const std::string& key, double fallback, double low, double high) {
  const double value = settings.GetDouble(key, fallback);
  if (std::isfinite(value) && value >= low && value <= high) return value;
  const double clamped = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
  std::ostringstream text;
  text << kPrefix << "setting " << key << " = " << value << " is out of range; using " << clamped;
  log::Warning(text.str());
  return clamped;
}

double Rate(const Settings& settings, AdKind kind, const std::string& name, double fallback) {
  const double all = Clamped(settings, "ads." + name, fallback, 0.0, 1.0);
  return Clamped(settings, "ads." + std::string(AdKindName(kind)) + "." + name, all, 0.0, 1.0);
}

// Lives in the scene while the network is attached; the scene's end is the network's.
class NetworkLink : public Component {
 public:
  LocalAdNetwork* network = nullptr;
  void OnDestroy() override {
    if (network) network->Shutdown();
  }
};

}  // namespace

// ---------------------------------------------------------------- config

LocalAdNetworkConfig::LocalAdNetworkConfig() {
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

LocalAdNetworkConfig LocalAdNetworkConfig::FromSettings(const Settings& settings, Clock clock) {
  LocalAdNetworkConfig c;
  c.clock = clock;
  c.seed = static_cast<uint64_t>(settings.GetInt("ads.seed", 1));
  c.initLatency = Clamped(settings, "ads.init_latency", c.initLatency, 0, 600);
  c.loadLatency = Clamped(settings, "ads.latency", c.loadLatency, 0, 600);
  c.loadJitter = Clamped(settings, "ads.latency_jitter", c.loadJitter, 0, 600);
  c.showLatency = Clamped(settings, "ads.show_latency", c.showLatency, 0, 60);
  c.adSeconds = Clamped(settings, "ads.ad_seconds", c.adSeconds, 0, 600);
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
    : config_(std::move(config)), random_(config_.seed), realStart_(std::chrono::steady_clock::now()) {
  worker_ = std::thread([this] { WorkerLoop(); });
}

std::shared_ptr<LocalAdNetwork> LocalAdNetwork::Install(Engine& engine, const Settings& settings,
                                                        LocalAdNetworkConfig::Clock clock) {
  auto network = std::make_shared<LocalAdNetwork>(LocalAdNetworkConfig::FromSettings(settings, clock));
  network->Attach(engine);
  engine.Provide<AdMediationService>(network);
  engine.Provide<AdOverlay>(network);
  return network;
}

LocalAdNetwork::~LocalAdNetwork() {
  Detach();
  Shutdown();
}

void LocalAdNetwork::Shutdown() {
  if (OnWorker()) {
    log::Error(std::string(kPrefix) + "Shutdown called from a handler; ignored");
    return;
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  tickDone_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void LocalAdNetwork::Attach(Engine& engine) {
  Detach();
  engine_ = &engine;
  phaseHandler_ = engine.AddPhaseHandler(Phase::Loads, [this] { OnFrame(); });
  SceneObject* object = engine.CreateObject("LocalAdNetwork");
  engine.DontDestroyOnLoad(object);
  auto* link = object->AddComponent<NetworkLink>();
  link->network = this;
  link_ = Ref<Component>(link);
}

void LocalAdNetwork::Detach() {
  if (!engine_) return;
  // The engine may already be gone (it clears Current before its members go).
  if (Engine::HasCurrent() && &Engine::Current() == engine_) {
    engine_->RemovePhaseHandler(phaseHandler_);
    if (pausedApp_) engine_->SetApplicationPaused(false);
    if (auto* link = static_cast<NetworkLink*>(link_.get())) {
      link->network = nullptr;
      engine_->Destroy(&link->gameObject());
    }
  }
  link_.reset();
  pausedApp_ = false;
  engine_ = nullptr;
  phaseHandler_ = 0;
}

void LocalAdNetwork::OnFrame() {
  if (config_.clock == LocalAdNetworkConfig::Clock::Frames) AdvanceTo(engine_->time().unscaledTime);
  bool want = false;
  uint64_t begun = 0;
  {
    std::lock_guard lock(mutex_);
    want = wantPause_;
    begun = showsBegun_;
  }
  // A show that began since the last frame pauses the app even if it has already ended.
  if (begun != showsSeen_ && !pausedApp_) {
    pausedApp_ = true;
    engine_->SetApplicationPaused(true);
  }
  showsSeen_ = begun;
  if (!want && pausedApp_) {
    pausedApp_ = false;
    engine_->SetApplicationPaused(false);
  }
}

double LocalAdNetwork::RealSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
}

double LocalAdNetwork::ClockNow() const {
  return config_.clock == LocalAdNetworkConfig::Clock::Frames ? frameClock_ : RealSeconds();
}

double LocalAdNetwork::Now() const {
  std::lock_guard lock(mutex_);
  return ClockNow();
}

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
  if (OnWorker()) {
    log::Error(std::string(kPrefix) + "AdvanceTo called from a handler; ignored");
    return;
  }
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  if (seconds > frameClock_) frameClock_ = seconds;
  const uint64_t ticket = ++ticksRequested_;
  wake_.notify_all();
  tickDone_.wait(lock, [&] { return ticksDone_ >= ticket || stopping_; });
}

// ---------------------------------------------------------------- worker

void LocalAdNetwork::Schedule(double due, std::function<void()> run) {
  events_.push_back(Event{due, nextSequence_++, std::move(run)});
  std::push_heap(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return EventAfter(a, b); });
  if (config_.clock == LocalAdNetworkConfig::Clock::RealTime) {
    wakeFlag_ = true;
    wake_.notify_all();
  }
}

void LocalAdNetwork::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (config_.clock == LocalAdNetworkConfig::Clock::Frames) {
      wake_.wait(lock, [&] { return stopping_ || ticksRequested_ > ticksDone_; });
      if (stopping_) break;
      const uint64_t ticket = ticksRequested_;
      RunDue(lock, frameClock_);
      ticksDone_ = ticket;
      tickDone_.notify_all();
    } else {
      RunDue(lock, RealSeconds());
      if (stopping_) break;
      wakeFlag_ = false;
      if (events_.empty()) {
        wake_.wait(lock, [&] { return stopping_ || wakeFlag_; });
      } else {
        const auto due = realStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(events_.front().due));
        wake_.wait_until(lock, due, [&] { return stopping_ || wakeFlag_; });
      }
    }
  }
}

void LocalAdNetwork::RunDue(std::unique_lock<std::mutex>& lock, double now) {
  const auto after = [](const Event& a, const Event& b) { return EventAfter(a, b); };
  for (;;) {
    // One event at a time, its notifications delivered before the next runs: what a
    // handler asks for (a reload) lands between them in a fixed place.
    while (pending_.empty() && !events_.empty() && events_.front().due <= now + 1e-9) {
      std::pop_heap(events_.begin(), events_.end(), after);
      Event event = std::move(events_.back());
      events_.pop_back();
      event.run();
    }
    if (pending_.empty() || stopping_) return;
    std::vector<Delivery> deliveries;
    deliveries.swap(pending_);
    lock.unlock();
    Deliver(deliveries);
    lock.lock();
  }
}

void LocalAdNetwork::Deliver(std::vector<Delivery>& deliveries) {
  std::lock_guard guard(deliverLock_);
  for (auto& delivery : deliveries) delivery();
}

void LocalAdNetwork::Notify(AdKind kind, std::function<void(const AdServiceHandlers&)> call) {
  pending_.push_back([this, kind, call = std::move(call)] {
    // A copy: a handler may subscribe or unsubscribe while we go through the list.
    const std::vector<Subscription> subscribers = subscriptions_;
    for (const auto& s : subscribers)
      if (s.kind == kind) call(s.handlers);
  });
}

// ---------------------------------------------------------------- draws

double LocalAdNetwork::Draw() { return static_cast<double>(random_.Next() >> 11) * 0x1.0p-53; }

double LocalAdNetwork::LoadLatency() {
  const double jitter = (Draw() * 2 - 1) * config_.loadJitter;
  return std::max(0.05, config_.loadLatency + jitter);
}

std::string LocalAdNetwork::PickNetwork() {
  const auto index = static_cast<size_t>(Draw() * static_cast<double>(kNetworks.size()));
  return std::string(kNetworks[std::min(index, kNetworks.size() - 1)]);
}

AdServiceError LocalAdNetwork::Error(int code, std::string message, std::string info) {
  return AdServiceError{code, std::move(message), std::move(info)};
}

// ---------------------------------------------------------------- subscriptions

AdMediationService::SubscriptionId LocalAdNetwork::SubscribeInitialized(std::function<void()> handler) {
  std::lock_guard guard(deliverLock_);
  const SubscriptionId id = nextSubscription_++;
  subscriptions_.push_back(Subscription{id, std::nullopt, {}, std::move(handler)});
  return id;
}

AdMediationService::SubscriptionId LocalAdNetwork::Subscribe(AdKind kind, AdServiceHandlers handlers) {
  std::lock_guard guard(deliverLock_);
  const SubscriptionId id = nextSubscription_++;
  subscriptions_.push_back(Subscription{id, kind, std::move(handlers), {}});
  return id;
}

void LocalAdNetwork::Unsubscribe(SubscriptionId id) {
  // Waits for a delivery in progress on the worker; from the worker itself it cannot wait.
  std::lock_guard guard(deliverLock_);
  std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

// ---------------------------------------------------------------- initialisation

void LocalAdNetwork::SetSdkKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  sdkKey_ = key;
}

void LocalAdNetwork::SetHasUserConsent(bool consent) {
  std::lock_guard lock(mutex_);
  consent_ = consent;
  log::Info(std::string(kPrefix) + "user consent: " + (consent ? "given" : "not given"));
}

void LocalAdNetwork::Initialize() {
  std::lock_guard lock(mutex_);
  if (initializeCalled_) return;
  initializeCalled_ = true;
  if (sdkKey_.empty()) log::Warning(std::string(kPrefix) + "no service key set (ads.sdk_key)");
  log::Info(std::string(kPrefix) + "initialising with key " + MaskedId(sdkKey_) +
            (consent_ ? "" : ", no consent signal"));
  Schedule(ClockNow() + config_.initLatency, [this] {
    initialized_ = true;
    pending_.push_back([this] {
      const std::vector<Subscription> subscribers = subscriptions_;
      for (const auto& s : subscribers)
        if (!s.kind && s.initialized) s.initialized();
    });
  });
}

bool LocalAdNetwork::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

// ---------------------------------------------------------------- full-screen ads

bool LocalAdNetwork::IsReady(AdKind kind, const std::string& adUnitId) const {
  std::lock_guard lock(mutex_);
  auto it = slots_.find({kind, adUnitId});
  return it != slots_.end() && it->second.ready;
}

void LocalAdNetwork::Load(AdKind kind, const std::string& adUnitId) {
  std::lock_guard lock(mutex_);
  if (kind == AdKind::Banner) {
    log::Warning(std::string(kPrefix) + "banners load by themselves once created");
    return;
  }
  StartLoad(kind, adUnitId);
}

void LocalAdNetwork::StartLoad(AdKind kind, const std::string& adUnitId) {
  const double now = ClockNow();
  if (!initialized_ || adUnitId.empty()) {
    const AdServiceError error =
        !initialized_ ? Error(kNotInitialized, "The service is not initialised", "Load asked before initialisation")
                      : Error(kInvalidAdUnit, "Invalid ad unit", "An empty ad-unit identifier was given");
    Schedule(now + config_.showLatency, [this, kind, adUnitId, error] {
      Notify(kind, [adUnitId, error](const AdServiceHandlers& h) {
        if (h.loadFailed) h.loadFailed(adUnitId, error);
      });
    });
    return;
  }
  Slot& slot = slots_[{kind, adUnitId}];
  if (slot.loading) {
    log::Info(std::string(kPrefix) + std::string(AdKindName(kind)) + " " + MaskedId(adUnitId) + " is already loading");
    return;
  }
  slot.loading = true;
  Schedule(now + LoadLatency(), [this, kind, adUnitId] { FinishLoad(kind, adUnitId); });
}

void LocalAdNetwork::FinishLoad(AdKind kind, const std::string& adUnitId) {
  Slot& slot = slots_[{kind, adUnitId}];
  slot.loading = false;
  const auto& rates = config_.kinds[static_cast<int>(kind)];
  if (Draw() < rates.failureRate) {
    const bool timeout = Draw() < 0.5;
    const AdServiceError error =
        timeout ? Error(kTimeout, "Request timed out", "The mediation request timed out before any network answered")
                : Error(kNetworkError, "Network error", "The mediation request failed: no network");
    Notify(kind, [adUnitId, error](const AdServiceHandlers& h) {
      if (h.loadFailed) h.loadFailed(adUnitId, error);
    });
    return;
  }
  if (!slot.ready && Draw() >= rates.fillRate) {
    std::string info = "Waterfall:";
    for (auto network : kNetworks) info += " " + std::string(network) + " no fill (204);";
    info.pop_back();
    const AdServiceError error = Error(kNoFill, "No fill", std::move(info));
    Notify(kind, [adUnitId, error](const AdServiceHandlers& h) {
      if (h.loadFailed) h.loadFailed(adUnitId, error);
    });
    return;
  }
  if (!slot.ready) {
    slot.ready = true;
    slot.network = PickNetwork();
  }
  Notify(kind, [adUnitId](const AdServiceHandlers& h) {
    if (h.loaded) h.loaded(adUnitId);
  });
}

void LocalAdNetwork::Show(AdKind kind, const std::string& adUnitId, const std::string& placement) {
  std::lock_guard lock(mutex_);
  if (kind == AdKind::Banner) {
    log::Warning(std::string(kPrefix) + "banners are shown with ShowBanner");
    return;
  }
  const double now = ClockNow();
  const auto failLater = [&](AdServiceError error) {
    Schedule(now + config_.showLatency, [this, kind, adUnitId, error] {
      Notify(kind, [adUnitId, error](const AdServiceHandlers& h) {
        if (h.displayFailed) h.displayFailed(adUnitId, error);
      });
    });
  };
  if (!initialized_) return failLater(Error(kNotInitialized, "The service is not initialised", "Show asked before initialisation"));
  if (showing_) return failLater(Error(kAlreadyShowing, "Another ad is showing", "Only one full-screen ad shows at a time"));
  auto it = slots_.find({kind, adUnitId});
  if (it == slots_.end() || !it->second.ready)
    return failLater(Error(kNotReady, "No ad is ready to show", "Show asked with no loaded ad"));

  Slot& slot = it->second;
  slot.ready = false;  // an ad shows once
  const auto& rates = config_.kinds[static_cast<int>(kind)];
  if (Draw() < rates.displayFailureRate) {
    return failLater(Error(kDisplayFailed, "The ad failed to display",
                           slot.network + ": the creative could not be rendered"));
  }
  Showing show;
  show.id = nextShowId_++;
  show.kind = kind;
  show.adUnitId = adUnitId;
  show.network = slot.network;
  double length = config_.adSeconds;
  if (kind == AdKind::Rewarded) {
    show.earnsReward = true;
    // Only the headless player closes early by chance; in the window the player decides.
    const bool early = Draw() < config_.earlyCloseRate;
    const double fraction = 0.2 + 0.6 * Draw();
    show.lateReward = Draw() < config_.lateRewardRate;
    if (early && config_.clock == LocalAdNetworkConfig::Clock::Frames) {
      show.earnsReward = false;
      length *= fraction;
    }
  }
  showing_ = show;
  const uint64_t id = show.id;
  const std::string shownPlacement = placement.empty() ? std::string(AdKindName(kind)) : placement;
  Schedule(now + config_.showLatency, [this, id, length, shownPlacement] {
    if (!showing_ || showing_->id != id) return;
    showing_->displayed = true;
    showing_->endsAt = ClockNow() + length;
    wantPause_ = true;
    ++showsBegun_;
    const AdKind k = showing_->kind;
    const std::string unit = showing_->adUnitId;
    Notify(k, [unit](const AdServiceHandlers& h) {
      if (h.displayed) h.displayed(unit);
    });
    Impression(k, unit, showing_->network, shownPlacement);
    Schedule(showing_->endsAt, [this, id] { EndShow(id, false); });
  });
}

void LocalAdNetwork::EndShow(uint64_t showId, bool closedByPlayer) {
  if (!showing_ || showing_->id != showId || !showing_->displayed) return;
  const Showing show = *showing_;
  showing_.reset();
  wantPause_ = false;
  const std::string unit = show.adUnitId;
  const bool reward = show.earnsReward && !closedByPlayer;
  const AdServiceReward prize{config_.rewardLabel, config_.rewardAmount};
  const auto sendReward = [&] {
    Notify(show.kind, [unit, prize](const AdServiceHandlers& h) {
      if (h.rewardReceived) h.rewardReceived(unit, prize);
    });
  };
  if (reward && !show.lateReward) sendReward();
  Notify(show.kind, [unit](const AdServiceHandlers& h) {
    if (h.hidden) h.hidden(unit);
  });
  if (reward && show.lateReward) sendReward();
}

void LocalAdNetwork::Impression(AdKind kind, const std::string& adUnitId, const std::string& network,
                                const std::string& placement) {
  const auto& rates = config_.kinds[static_cast<int>(kind)];
  AdServiceImpression impression;
  impression.networkName = network;
  impression.adUnitId = adUnitId;
  impression.adFormat = std::string(FormatOf(kind));
  impression.revenue = rates.revenueMin + (rates.revenueMax - rates.revenueMin) * Draw();
  impression.revenuePrecision = Draw() < 0.8 ? "estimated" : "exact";
  impression.placement = placement;
  Notify(kind, [adUnitId, impression](const AdServiceHandlers& h) {
    if (h.revenuePaid) h.revenuePaid(adUnitId, impression);
  });
}

std::optional<ShowingAd> LocalAdNetwork::CurrentAd() const {
  std::lock_guard lock(mutex_);
  if (!showing_ || !showing_->displayed) return std::nullopt;
  return ShowingAd{showing_->kind, showing_->network, std::max(0.0, showing_->endsAt - ClockNow())};
}

void LocalAdNetwork::CloseCurrentAd() {
  std::lock_guard lock(mutex_);
  if (!showing_ || !showing_->displayed) return;
  const uint64_t id = showing_->id;
  const bool early = ClockNow() + 1e-9 < showing_->endsAt;
  Schedule(ClockNow(), [this, id, early] { EndShow(id, early); });
}

// ---------------------------------------------------------------- banner

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  std::lock_guard lock(mutex_);
  auto [it, created] = banners_.try_emplace(adUnitId);
  it->second.position = position;
  if (!created) {
    log::Warning(std::string(kPrefix) + "banner " + MaskedId(adUnitId) + " was already created");
    return;
  }
  if (firstBanner_.empty()) firstBanner_ = adUnitId;
  StartBannerLoad(adUnitId);
}

void LocalAdNetwork::StartBannerLoad(const std::string& adUnitId) {
  BannerState& banner = banners_[adUnitId];
  banner.loading = true;
  banner.refreshDue = false;
  const uint64_t generation = ++banner.generation;
  Schedule(ClockNow() + LoadLatency(), [this, adUnitId, generation] { FinishBannerLoad(adUnitId, generation); });
}

void LocalAdNetwork::FinishBannerLoad(const std::string& adUnitId, uint64_t generation) {
  BannerState& banner = banners_[adUnitId];
  if (banner.generation != generation) return;
  banner.loading = false;
  const auto& rates = config_.kinds[static_cast<int>(AdKind::Banner)];
  std::optional<AdServiceError> error;
  if (!initialized_) {
    error = Error(kNotInitialized, "The service is not initialised", "Banner load before initialisation");
  } else if (adUnitId.empty()) {
    error = Error(kInvalidAdUnit, "Invalid ad unit", "An empty ad-unit identifier was given");
  } else if (Draw() < rates.failureRate) {
    error = Error(kNetworkError, "Network error", "The banner request failed: no network");
  } else if (Draw() >= rates.fillRate) {
    error = Error(kNoFill, "No fill", "Waterfall: no network filled the banner");
  }
  if (error) {
    const AdServiceError e = *error;
    Notify(AdKind::Banner, [adUnitId, e](const AdServiceHandlers& h) {
      if (h.loadFailed) h.loadFailed(adUnitId, e);
    });
    // Banners retry by themselves, at the refresh pace.
    Schedule(ClockNow() + config_.bannerRefreshSeconds, [this, adUnitId, generation] {
      if (banners_[adUnitId].generation == generation) StartBannerLoad(adUnitId);
    });
    return;
  }
  banner.loaded = true;
  banner.impressionCounted = false;
  banner.network = PickNetwork();
  Notify(AdKind::Banner, [adUnitId](const AdServiceHandlers& h) {
    if (h.loaded) h.loaded(adUnitId);
  });
  if (banner.visible) CountBannerImpression(adUnitId, banner);
  Schedule(ClockNow() + config_.bannerRefreshSeconds, [this, adUnitId, generation] {
    BannerState& b = banners_[adUnitId];
    if (b.generation != generation) return;
    if (b.visible) {
      StartBannerLoad(adUnitId);
    } else {
      b.refreshDue = true;
    }
  });
}

void LocalAdNetwork::CountBannerImpression(const std::string& adUnitId, BannerState& banner) {
  banner.impressionCounted = true;
  Impression(AdKind::Banner, adUnitId, banner.network, "");
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    log::Warning(std::string(kPrefix) + "no banner " + MaskedId(adUnitId) + " to colour");
    return;
  }
  it->second.background = color;
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    log::Warning(std::string(kPrefix) + "no banner " + MaskedId(adUnitId) + " to show");
    return;
  }
  BannerState& banner = it->second;
  if (banner.visible) return;
  banner.visible = true;
  // The impression is the worker's, in order with everything else it reports.
  Schedule(ClockNow(), [this, adUnitId] {
    BannerState& b = banners_[adUnitId];
    if (b.visible && b.loaded && !b.impressionCounted) CountBannerImpression(adUnitId, b);
  });
  if (banner.refreshDue && !banner.loading) StartBannerLoad(adUnitId);
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    log::Warning(std::string(kPrefix) + "no banner " + MaskedId(adUnitId) + " to hide");
    return;
  }
  it->second.visible = false;
}

std::optional<BannerView> LocalAdNetwork::Banner() const {
  std::lock_guard lock(mutex_);
  if (firstBanner_.empty()) return std::nullopt;
  const BannerState& b = banners_.at(firstBanner_);
  return BannerView{b.visible, b.loaded, b.position, b.background, b.network};
}

}  // namespace platform
