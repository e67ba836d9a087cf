/*
 * Answers native-ad loads after a delay and counts what becomes of the ads. A Loader hands itself
 * to the service, which schedules an event on the worker; that event draws the outcome, makes an
 * Ad if the load fills, and calls the loader's handlers on the worker thread. On the main thread
 * an Ad takes registered scene objects, OnFrame watches them for the impression, and ReportClick
 * counts taps. Ads and service share one Record, so an ad can still write and count after the
 * service is gone. The service's mutex guards the generator and the initialisation state and is
 * released before a handler runs.
 */
#include "platform/local/local_native_ad_service.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/local/clamped_setting.h"
#include "platform/system/http.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"

namespace platform {
namespace {

constexpr std::string_view kPrefix = "LocalNativeAds - ";

// The advertisers whose ads the service fills with; each with its icon (a described picture).
struct Creative {
  const char* headline;
  const char* advertiser;
  const char* callToAction;
  const char* icon;
  glm::vec4 main, trim, tile;
};

// Ads keep references into this array, so its entries must live and stay put for the whole run.
// MakeAd picks by index, so reordering changes which ads a given seed yields.
const std::array<Creative, 6> kCreatives{{
    {"Sunny Cove Resort", "Coastline Trips", "BOOK NOW", "sun", {1.0f, 0.7f, 0.0f, 1.0f}, {1.0f, 0.44f, 0.26f, 1.0f},
     {1.0f, 0.95f, 0.88f, 1.0f}},
    {"Star Puzzle Quest", "Orbit Games", "INSTALL", "planet", {0.49f, 0.34f, 0.76f, 1.0f}, {1.0f, 0.8f, 0.25f, 1.0f},
     {0.91f, 0.92f, 1.0f, 1.0f}},
    {"Gift Box Club", "Parcel & Bow", "SHOP NOW", "gift", {0.9f, 0.22f, 0.35f, 1.0f}, {1.0f, 0.85f, 0.3f, 1.0f},
     {1.0f, 0.92f, 0.93f, 1.0f}},
    {"Beach Ball Bash", "Splash Studio", "PLAY FREE", "ball", {0.16f, 0.6f, 0.95f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
     {0.88f, 0.96f, 1.0f, 1.0f}},
    {"City Lights Tours", "Metro Walks", "LEARN MORE", "skyline", {0.22f, 0.28f, 0.45f, 1.0f},
     {1.0f, 0.86f, 0.4f, 1.0f}, {0.9f, 0.93f, 0.98f, 1.0f}},
    {"Palm Spa Retreat", "Green Leaf Spa", "BOOK NOW", "palm", {0.18f, 0.62f, 0.42f, 1.0f}, {0.55f, 0.36f, 0.2f, 1.0f},
     {0.9f, 0.98f, 0.92f, 1.0f}},
}};

// The texture holds no pixels, only a pattern name and the colours to draw it with; the order of
// the colours is part of that description.
std::shared_ptr<Texture> Picture(std::string name, std::string pattern, std::vector<glm::vec4> colors) {
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->pattern = std::move(pattern);
  texture->colors = std::move(colors);
  texture->width = texture->height = 128;
  return texture;
}

// These names go into the "part" field of click lines. The return after the switch covers a value
// outside the enum.
std::string_view PartName(NativeAdPart part) {
  switch (part) {
    case NativeAdPart::Icon: return "icon";
    case NativeAdPart::Headline: return "headline";
    case NativeAdPart::Body: return "body";
    case NativeAdPart::AdChoicesLogo: return "ad_choices_logo";
    case NativeAdPart::Advertiser: return "advertiser";
    case NativeAdPart::CallToAction: return "call_to_action";
  }
  return "part";
}

}  // namespace

// ---------------------------------------------------------------- what is counted

struct LocalNativeAdService::Record {
  explicit Record(const std::filesystem::path& file, std::shared_ptr<const WallClock> clock)
      : writer(file, std::move(clock)) {}
  JsonLinesWriter writer;
  // Atomic because loads may be asked for on any thread and the counts read on any thread.
  std::atomic<int> loads{0};
  std::atomic<int> impressions{0};
  std::atomic<int> clicks{0};
  std::vector<std::weak_ptr<Ad>> shown;  // main thread: ads with registered parts
};

// ---------------------------------------------------------------- an ad

class LocalNativeAdService::Ad : public NativeAd, public std::enable_shared_from_this<Ad> {
 public:
  Ad(std::shared_ptr<Record> record, std::string unit, const Creative& creative, std::shared_ptr<Texture> icon,
     std::shared_ptr<Texture> logo)
      : record_(std::move(record)), unit_(std::move(unit)), creative_(creative), icon_(std::move(icon)),
        logo_(std::move(logo)) {}

  std::string GetHeadlineText() const override { return creative_.headline; }
  std::string GetAdvertiserText() const override { return creative_.advertiser; }
  std::string GetCallToActionText() const override { return creative_.callToAction; }
  std::shared_ptr<Texture> GetIconTexture() const override { return icon_; }
  std::shared_ptr<Texture> GetAdChoicesLogoTexture() const override { return logo_; }

  bool Register(NativeAdPart part, SceneObject& object) override {
    if (!object.engine()) return false;  // a template, not an object of the scene
    // Only the first part enters the ad in the watch list; later parts are found through the same
    // entry. The list holds it weakly, so watching does not keep an ad alive.
    if (parts_.empty()) record_->shown.push_back(weak_from_this());
    parts_.push_back({part, Ref<SceneObject>(&object)});
    return true;
  }

  void ReportClick(const SceneObject& object) override {
    // The first entry for the object decides the part's name, so one object registered twice still
    // gives one click per report. An object that was never registered counts nothing, while
    // repeated taps on a registered one each count.
    for (const auto& [part, registered] : parts_) {
      if (registered.get() != &object) continue;
      ++record_->clicks;
      record_->writer.Write("click", unit_, {{"part", std::string(PartName(part))}, {"headline", creative_.headline}});
      log::Info(std::string(kPrefix) + "a tap on the ad \"" + creative_.headline + "\": its advertiser's page opens");
      return;
    }
  }

  std::string ToString() const override {
    return std::string("LocalNativeAd{headline: ") + creative_.headline + ", advertiser: " + creative_.advertiser +
           ", call to action: " + creative_.callToAction + "}";
  }

  // Main thread, each frame: one impression once a registered part has been seen long enough.
  // False once the ad has nothing more to count.
  bool Watch(double deltaSeconds, double impressionSeconds) {
    if (counted_) return false;
    bool seen = false;
    // One active part is enough, and several active parts do not make the time run faster. A part
    // whose object is gone is skipped.
    for (const auto& [part, object] : parts_)
      if (const SceneObject* o = object.get(); o && o->activeInHierarchy()) seen = true;
    // A hidden ad stays on the watch list and keeps the time it has gathered, so the second on
    // screen need not be in one stretch.
    if (!seen) return true;
    onScreen_ += deltaSeconds;
    // With frames of 0.4 s and a threshold of 1 s the sum goes 0.4, 0.8, 1.2 and the third frame
    // counts. The margin matters for sums such as ten times 0.1, which comes out just under 1.
    if (onScreen_ + 1e-9 < impressionSeconds) return true;
    counted_ = true;
    ++record_->impressions;
    record_->writer.Write("impression", unit_, {{"headline", creative_.headline}});
    return false;
  }

 private:
  std::shared_ptr<Record> record_;
  std::string unit_;
  const Creative& creative_;
  std::shared_ptr<Texture> icon_, logo_;
  std::vector<std::pair<NativeAdPart, Ref<SceneObject>>> parts_;  // main thread
  double onScreen_ = 0;
  bool counted_ = false;
};

// ---------------------------------------------------------------- a loader

class LocalNativeAdService::Loader : public NativeAdLoader, public std::enable_shared_from_this<Loader> {
 public:
  Loader(std::weak_ptr<LocalNativeAdService> service, std::string unit)
      : service_(std::move(service)), unit_(std::move(unit)) {}

  const std::string& adUnitId() const override { return unit_; }

  // When this returns on a thread other than the worker, the previous handlers are no longer
  // running, so what they use can be let go. The caller must not hold a lock that a handler needs,
  // or the two would wait for each other.
  void SetHandlers(NativeAdLoaderHandlers handlers) override {
    // Waits for an answer being delivered on the worker; from a handler it is the same thread.
    std::lock_guard guard(deliverLock_);
    handlers_ = std::move(handlers);
  }

  void LoadAd() override {
    if (std::shared_ptr<LocalNativeAdService> service = service_.lock()) {
      // The scheduled answer shares ownership of the loader, so a load is still answered if the
      // game lets go of the loader meanwhile.
      service->Load(shared_from_this());
    } else {
      log::Warning(std::string(kPrefix) + "a load on a loader whose service is gone is dropped");
    }
  }

  // On the worker.
  void Answer(std::shared_ptr<Ad> ad, const NativeAdError& error) {
    std::lock_guard guard(deliverLock_);
    const NativeAdLoaderHandlers handlers = handlers_;  // a handler may replace them
    // At most one handler is called for each load; if the matching one is not set, the answer is
    // dropped silently.
    if (ad) {
      if (handlers.loaded) handlers.loaded(std::move(ad));
    } else if (handlers.failedToLoad) {
      handlers.failedToLoad(error);
    }
  }

 private:
  std::weak_ptr<LocalNativeAdService> service_;
  std::string unit_;
  // Recursive because a handler runs with it held and may call SetHandlers on this same loader.
  std::recursive_mutex deliverLock_;
  NativeAdLoaderHandlers handlers_;
};

// ---------------------------------------------------------------- the service

LocalNativeAdConfig LocalNativeAdConfig::FromSettings(const Settings& settings, ServiceWorker::Clock clock) {
  // The defaults of the struct double as the fallbacks below, so they are stated only once.
  LocalNativeAdConfig c;
  c.clock = clock;
  c.seed = static_cast<uint64_t>(settings.GetInt("native_ads.seed", 1));
  const auto range = [&](const char* key, double fallback, double low, double high) {
    return ClampedSetting(settings, key, fallback, low, high, kPrefix);
  };
  c.initLatency = range("native_ads.init_latency", c.initLatency, 0, 600);
  c.loadLatency = range("native_ads.latency", c.loadLatency, 0, 600);
  c.loadJitter = range("native_ads.latency_jitter", c.loadJitter, 0, 600);
  c.fillRate = range("native_ads.fill_rate", c.fillRate, 0, 1);
  c.failureRate = range("native_ads.failure_rate", c.failureRate, 0, 1);
  const std::string fill = settings.GetString("native_ads.fill", "random");
  // Applied after the rates are read, so "always" overrides both of them.
  if (fill == "always") {
    c.fillRate = 1;
    c.failureRate = 0;
  } else if (fill == "never") {
    // The failure rate stays as it is, so some loads still end in an internal error instead of "No
    // fill".
    c.fillRate = 0;
  } else if (fill != "random") {
    log::Warning(std::string(kPrefix) + "setting native_ads.fill = \"" + fill +
                 "\" is not one of always, never, random; using the rates");
  }
  return c;
}

LocalNativeAdService::LocalNativeAdService(LocalNativeAdConfig config, const std::filesystem::path& dataFolder,
                                           std::shared_ptr<const WallClock> wallClock)
    : config_(config),
      record_(std::make_shared<Record>(dataFolder / kFileName, std::move(wallClock))),
      random_(config.seed),
      worker_(config.clock) {}

std::shared_ptr<LocalNativeAdService> LocalNativeAdService::Install(Engine& engine, const Settings& settings,
                                                                    ServiceWorker::Clock clock,
                                                                    const std::filesystem::path& dataFolder,
                                                                    std::shared_ptr<const WallClock> wallClock) {
  auto service = std::make_shared<LocalNativeAdService>(LocalNativeAdConfig::FromSettings(settings, clock), dataFolder,
                                                        std::move(wallClock));
  service->Attach(engine);
  engine.Provide<NativeAdService>(service);
  return service;
}

LocalNativeAdService::~LocalNativeAdService() {
  // Detaching comes first so that no frame handler or scene link can call into a service being
  // destroyed. The worker is stopped next, because its events hold a bare pointer to this object.
  Detach();
  Shutdown();
}

void LocalNativeAdService::Shutdown() {
  if (!worker_.Shutdown()) log::Error(std::string(kPrefix) + "Shutdown called from a handler; ignored");
}

void LocalNativeAdService::Attach(Engine& engine) {
  // Attaching again drops the earlier handler and link first, so a frame is not handled twice.
  Detach();
  engine_ = &engine;
  reachability_ = engine.Get<NetworkReachability>();
  phaseHandler_ = engine.AddPhaseHandler(Phase::Loads, [this] { OnFrame(); });
  link_ = SceneLink::Make(engine, "LocalNativeAds", [this] { Shutdown(); });
}

void LocalNativeAdService::Detach() {
  if (!engine_) return;
  // The engine is touched here only while it is still the current one; otherwise its pointer is
  // merely compared.
  if (Engine::HasCurrent() && &Engine::Current() == engine_) engine_->RemovePhaseHandler(phaseHandler_);
  SceneLink::Cut(engine_, link_);
  engine_ = nullptr;
  phaseHandler_ = 0;
}

void LocalNativeAdService::AdvanceTo(double seconds) {
  // AdvanceTo waits for the worker to finish what is due, so a handler calling it would wait for
  // itself.
  if (worker_.OnWorker()) {
    log::Error(std::string(kPrefix) + "AdvanceTo called from a handler; ignored");
    return;
  }
  worker_.AdvanceTo(seconds);
}

void LocalNativeAdService::OnFrame() {
  const FrameTime& time = engine_->time();
  // Only the frames clock is driven from here; otherwise this handler does nothing but watch ads.
  if (config_.clock == ServiceWorker::Clock::Frames) AdvanceTo(time.unscaledTime);
  auto& shown = record_->shown;
  // Drops ads that are gone or already counted, and gives each remaining ad its frame time once.
  // Register appends to this same vector, so it must not run during the sweep.
  std::erase_if(shown, [&](const std::weak_ptr<Ad>& weak) {
    std::shared_ptr<Ad> ad = weak.lock();
    return !ad || !ad->Watch(time.unscaledDeltaTime, config_.impressionSeconds);
  });
}

void LocalNativeAdService::Initialize(std::function<void()> completed) {
  std::lock_guard lock(mutex_);
  const double now = worker_.Now();
  if (!initializeAsked_) {
    initializeAsked_ = true;
    initializedAt_ = now + config_.initLatency;
  }
  // The first call fixes the moment for all later ones. With a latency of 1, a first call at 10
  // completes at 11, a second at 10.4 also at 11, and one at 15 straight away at 15.
  worker_.Schedule(std::max(now, initializedAt_), [this, completed = std::move(completed)] {
    {
      // Held only for the flag: the callback may load an ad or initialise again, and both take
      // this mutex, which is not recursive.
      std::lock_guard inner(mutex_);
      initialized_ = true;
    }
    if (completed) completed();
  });
}

std::shared_ptr<NativeAdLoader> LocalNativeAdService::CreateLoader(const std::string& adUnitId) {
  return std::make_shared<Loader>(weak_from_this(), adUnitId);
}

// Keeps the top 53 bits of a 64-bit number, as many as a double holds exactly, and scales them
// into [0, 1). A raw value of 2^63 becomes 2^52 * 2^-53 = 0.5; 1 itself is never reached.
double LocalNativeAdService::Draw() { return static_cast<double>(random_.Next() >> 11) * 0x1.0p-53; }

void LocalNativeAdService::Load(const std::shared_ptr<Loader>& loader) {
  ++record_->loads;
  // The network is asked about when the load is requested, not when it is answered. Without a
  // reachability service the device counts as online.
  const bool online = !reachability_ || reachability_->IsReachable();
  std::lock_guard lock(mutex_);
  // The draw is spread over [-1, 1): with the default 1.5 and 1, a draw of 0.25 gives -0.5 and a
  // latency of 1.0 s.
  const double jitter = (Draw() * 2 - 1) * config_.loadJitter;
  // The floor covers a jitter larger than the mean: 0.2 with a jitter of -0.8 would be -0.6 and
  // becomes 0.05.
  const double latency = std::max(0.05, config_.loadLatency + jitter);
  worker_.Schedule(worker_.Now() + latency, [this, loader, online] {
    std::shared_ptr<Ad> ad;
    NativeAdError error;
    {
      std::lock_guard inner(mutex_);
      // The first matching case decides. Initialisation is tested at answer time, so a load asked
      // for too early still succeeds if the service is ready by then. The later draws are taken
      // only when reached, so changing this order changes the results of a given seed.
      if (!initialized_) {
        error = {kInternalError, "The service is not initialised"};
      } else if (loader->adUnitId().empty()) {
        error = {kInvalidRequest, "Invalid request: an empty ad unit"};
      } else if (!online) {
        error = {kNetworkError, "Network error: the device has no network"};
      } else if (Draw() < config_.failureRate) {
        error = {kInternalError, "Internal error: the request timed out"};
      } else if (Draw() >= config_.fillRate) {
        // Reached only by loads that passed the failure draw, so the defaults fill 0.95 * 0.85,
        // about 81 percent of loads. A fill rate of 1 never lands here, since a draw stays below
        // 1.
        error = {kNoFill, "No fill"};
      } else {
        ad = MakeAd(loader->adUnitId());
      }
    }
    // Called without the mutex, because a handler may ask for the next ad at once and Load takes
    // it again.
    loader->Answer(std::move(ad), error);
  });
}

std::shared_ptr<LocalNativeAdService::Ad> LocalNativeAdService::MakeAd(const std::string& adUnitId) {
  // A draw of 0.5 gives 0.5 * 6 = 3, the fourth creative; the bound on the next line keeps the
  // index inside the array whatever the rounding.
  const auto pick = static_cast<size_t>(Draw() * static_cast<double>(kCreatives.size()));
  const Creative& creative = kCreatives[std::min(pick, kCreatives.size() - 1)];
  auto icon = Picture(std::string("NativeAd_") + creative.icon, std::string("icon:") + creative.icon,
                      {creative.main, creative.trim, creative.tile});
  auto logo = Picture("NativeAd_AdChoices", "icon:ad_choices",
                      {glm::vec4(0.0f, 0.64f, 0.9f, 1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 1.0f)});
  return std::make_shared<Ad>(record_, adUnitId, creative, std::move(icon), std::move(logo));
}

int LocalNativeAdService::loadsAsked() const { return record_->loads.load(); }
int LocalNativeAdService::impressions() const { return record_->impressions.load(); }
int LocalNativeAdService::clicks() const { return record_->clicks.load(); }

}  // namespace platform
