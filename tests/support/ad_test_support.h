#pragma once
// Test doubles around the ads: a mediation service whose notifications the test sends, one
// at a time, from the service's own thread; and recorders for analytics and both
// attribution services that note what arrives (and whether on the main thread).
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/services/ad_mediation_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"

namespace testsupport {

class ScriptedAdService : public platform::AdMediationService {
 public:
  ScriptedAdService();
  ~ScriptedAdService() override;

  // Runs `what` on the service's thread and returns once it has.
  void OnWorker(const std::function<void()>& what);

  // Notifications, each sent from the service's thread.
  void FireInitialized();
  void FireLoaded(platform::AdKind kind, const std::string& unit);
  void FireLoadFailed(platform::AdKind kind, const std::string& unit, int code, const std::string& message,
                      const std::string& info);
  void FireDisplayed(platform::AdKind kind, const std::string& unit);
  void FireDisplayFailed(platform::AdKind kind, const std::string& unit, int code, const std::string& message,
                         const std::string& info);
  void FireHidden(platform::AdKind kind, const std::string& unit);
  void FireReward(platform::AdKind kind, const std::string& unit);
  void FireRevenue(platform::AdKind kind, const std::string& unit, const platform::AdServiceImpression& impression);

  // What IsReady answers.
  void SetReady(platform::AdKind kind, const std::string& unit, bool ready);

  // Calls made on the service, in order: "Initialize", "SetSdkKey KEY", "SetHasUserConsent 0",
  // "Load interstitial UNIT", "Show rewarded UNIT", "CreateBanner UNIT bottom_center",
  // "SetBannerBackgroundColor UNIT 0 0 0 0", "ShowBanner UNIT", "HideBanner UNIT".
  std::vector<std::string> calls() const;
  int Count(const std::string& prefix) const;
  // The threads calls came from that were not the one that built this object.
  int callsOffMain() const;
  // Engine time of each call whose text starts with `prefix` (read on the main thread).
  std::vector<double> TimesOf(const std::string& prefix) const;

  std::string_view Name() const override { return "ScriptedAds"; }
  SubscriptionId SubscribeInitialized(std::function<void()> handler) override;
  SubscriptionId Subscribe(platform::AdKind kind, platform::AdServiceHandlers handlers) override;
  void Unsubscribe(SubscriptionId id) override;
  void SetSdkKey(const std::string& key) override;
  void SetHasUserConsent(bool consent) override;
  void Initialize() override;
  bool IsInitialized() const override;
  bool IsReady(platform::AdKind kind, const std::string& adUnitId) const override;
  void Load(platform::AdKind kind, const std::string& adUnitId) override;
  void Show(platform::AdKind kind, const std::string& adUnitId, const std::string& placement) override;
  void CreateBanner(const std::string& adUnitId, platform::BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, platform::AdColor color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;

 private:
  struct Sub {
    SubscriptionId id;
    bool initialized;
    platform::AdKind kind;
    platform::AdServiceHandlers handlers;
    std::function<void()> onInitialized;
  };
  void Call(std::string text);
  std::vector<Sub> Subscribers() const;
  void Each(platform::AdKind kind, const std::function<void(const platform::AdServiceHandlers&)>& call);

  std::thread::id main_;
  mutable std::mutex mutex_;
  std::vector<Sub> subs_;
  SubscriptionId nextId_ = 1;
  std::vector<std::string> calls_;
  std::vector<double> callTimes_;
  int offMain_ = 0;
  std::set<std::pair<platform::AdKind, std::string>> ready_;
  bool initialized_ = false;

  std::mutex workMutex_;
  std::condition_variable workCv_;
  std::deque<std::function<void()>> work_;
  bool stop_ = false;
  std::thread worker_;
};

struct RecordedEvent {
  std::string name;
  platform::AnalyticsParameters params;
  bool onMain = false;
  double time = -1;  // engine time, when sent on the main thread
};

class RecordingAnalytics : public platform::AnalyticsService {
 public:
  RecordingAnalytics() : main_(std::this_thread::get_id()) {}
  void LogEvent(std::string_view name, const platform::AnalyticsParameters& parameters) override;
  void SetUserProperty(std::string_view, std::string_view) override {}
  std::vector<RecordedEvent> events() const;
  std::vector<RecordedEvent> Named(std::string_view name) const;

 private:
  std::thread::id main_;
  mutable std::mutex mutex_;
  std::vector<RecordedEvent> events_;
};

class RecordingAttribution : public platform::AttributionService {
 public:
  bool Start(const platform::AttributionConfig&) override { return true; }
  bool started() const override { return true; }
  void TrackEvent(const platform::AttributionEvent& event) override;
  void TrackAdRevenue(const platform::AttributionAdRevenue& adRevenue) override;
  std::vector<platform::AttributionAdRevenue> revenues() const;
  std::vector<platform::AttributionEvent> events() const;

 private:
  std::vector<platform::AttributionEvent> events_;
  mutable std::mutex mutex_;
  std::vector<platform::AttributionAdRevenue> revenues_;
};

class RecordingPartner : public platform::PartnerAttributionService {
 public:
  void SendEvent(std::string_view name) override;
  void LogAdRevenue(const platform::PartnerAdRevenue& adRevenue) override;
  std::vector<std::string> events() const;
  int Count(std::string_view name) const;
  std::vector<platform::PartnerAdRevenue> revenues() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<platform::PartnerAdRevenue> revenues_;
};

}  // namespace testsupport
