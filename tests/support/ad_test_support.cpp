/*
 * Plays the ad service and the analytics and attribution receivers for tests. Calls made on the ad
 * service are only written down; their outcomes come when a test uses a Fire method, which updates
 * the state where needed and then runs the subscribed handlers on the worker thread, returning
 * when they are done. Two locks split the work: workMutex_ covers the job queue and the stop flag,
 * mutex_ the subscriptions, recorded calls and ready units. Handlers run with neither held, so
 * they may call back into the service.
 */
#include "tests/support/ad_test_support.h"

#include <future>

#include "platform/engine/engine.h"

namespace testsupport {

using platform::AdKind;

// Remembers the building thread as the main one, so the object has to be built on the thread the
// tests treat as main.
ScriptedAdService::ScriptedAdService() : main_(std::this_thread::get_id()) {
  worker_ = std::thread([this] {
    std::unique_lock lock(workMutex_);
    for (;;) {
      // The condition is checked again on each wake-up, so a stray one does no harm, and jobs
      // still queued at the stop are run before the thread ends.
      workCv_.wait(lock, [this] { return stop_ || !work_.empty(); });
      if (work_.empty()) return;  // stopping with nothing left
      auto job = std::move(work_.front());
      work_.pop_front();
      // Released while the job runs, so other threads can queue more work meanwhile.
      lock.unlock();
      job();
      lock.lock();
    }
  });
}

ScriptedAdService::~ScriptedAdService() {
  {
    // Setting the flag under the lock keeps the worker from missing it between checking its
    // condition and going to sleep.
    std::lock_guard lock(workMutex_);
    stop_ = true;
  }
  workCv_.notify_all();
  // The thread uses the members, so it has to end before they are destroyed.
  worker_.join();
}

// Must not be called from the worker itself, for instance by a handler: it would wait for a job
// that only that same thread can run.
void ScriptedAdService::OnWorker(const std::function<void()>& what) {
  std::promise<void> done;
  {
    std::lock_guard lock(workMutex_);
    // Captures by reference, which holds because this call stays in place until the job has set
    // the promise.
    work_.push_back([&] {
      what();
      done.set_value();
    });
  }
  workCv_.notify_all();
  done.get_future().wait();
}

// Hands out a copy so that handlers are called without mutex_. A handler that calls Load or
// IsReady takes that lock itself and would hang if it were still held.
std::vector<ScriptedAdService::Sub> ScriptedAdService::Subscribers() const {
  std::lock_guard lock(mutex_);
  return subs_;
}

void ScriptedAdService::Each(AdKind kind, const std::function<void(const platform::AdServiceHandlers&)>& call) {
  OnWorker([&] {
    for (const auto& s : Subscribers())
      if (!s.initialized && s.kind == kind) call(s.handlers);
  });
}

void ScriptedAdService::FireInitialized() {
  {
    // Set before the handlers run, so one that asks IsInitialized already gets true.
    std::lock_guard lock(mutex_);
    initialized_ = true;
  }
  OnWorker([&] {
    for (const auto& s : Subscribers())
      if (s.initialized && s.onInitialized) s.onInitialized();
  });
}

void ScriptedAdService::FireLoaded(AdKind kind, const std::string& unit) {
  // The unit is ready before anyone hears of it, so a handler can show it at once.
  SetReady(kind, unit, true);
  Each(kind, [&](const auto& h) {
    if (h.loaded) h.loaded(unit);
  });
}

void ScriptedAdService::FireLoadFailed(AdKind kind, const std::string& unit, int code, const std::string& message,
                                       const std::string& info) {
  Each(kind, [&](const auto& h) {
    if (h.loadFailed) h.loadFailed(unit, platform::AdServiceError{code, message, info});
  });
}

void ScriptedAdService::FireDisplayed(AdKind kind, const std::string& unit) {
  // Showing uses the ad up: IsReady is false from here until the next FireLoaded or SetReady.
  SetReady(kind, unit, false);
  Each(kind, [&](const auto& h) {
    if (h.displayed) h.displayed(unit);
  });
}

void ScriptedAdService::FireDisplayFailed(AdKind kind, const std::string& unit, int code, const std::string& message,
                                          const std::string& info) {
  SetReady(kind, unit, false);
  Each(kind, [&](const auto& h) {
    if (h.displayFailed) h.displayFailed(unit, platform::AdServiceError{code, message, info});
  });
}

void ScriptedAdService::FireHidden(AdKind kind, const std::string& unit) {
  Each(kind, [&](const auto& h) {
    if (h.hidden) h.hidden(unit);
  });
}

// The reward is 5 coins whatever the kind and unit, and the ready state is left alone.
void ScriptedAdService::FireReward(AdKind kind, const std::string& unit) {
  Each(kind, [&](const auto& h) {
    if (h.rewardReceived) h.rewardReceived(unit, platform::AdServiceReward{"coins", 5});
  });
}

void ScriptedAdService::FireRevenue(AdKind kind, const std::string& unit, const platform::AdServiceImpression& imp) {
  Each(kind, [&](const auto& h) {
    if (h.revenuePaid) h.revenuePaid(unit, imp);
  });
}

void ScriptedAdService::SetReady(AdKind kind, const std::string& unit, bool ready) {
  std::lock_guard lock(mutex_);
  if (ready) {
    ready_.insert({kind, unit});
  } else {
    ready_.erase({kind, unit});
  }
}

void ScriptedAdService::Call(std::string text) {
  const bool onMain = std::this_thread::get_id() == main_;
  // Engine time is read only on the main thread with an engine running; otherwise -1 stands in for
  // it.
  const double time = onMain && platform::Engine::HasCurrent() ? platform::Time().time : -1;
  std::lock_guard lock(mutex_);
  // Text and time are added under one lock, so the same index in both lists means the same call;
  // TimesOf relies on that.
  calls_.push_back(std::move(text));
  callTimes_.push_back(time);
  offMain_ += onMain ? 0 : 1;
}

std::vector<std::string> ScriptedAdService::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

int ScriptedAdService::Count(const std::string& prefix) const {
  int n = 0;
  // Matches the start of the text only. "Show" would also count "ShowBanner", so "Show " with its
  // space is needed for full-screen ads alone.
  for (const auto& c : calls()) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

int ScriptedAdService::callsOffMain() const {
  std::lock_guard lock(mutex_);
  return offMain_;
}

std::vector<double> ScriptedAdService::TimesOf(const std::string& prefix) const {
  std::lock_guard lock(mutex_);
  std::vector<double> out;
  for (size_t i = 0; i < calls_.size(); ++i)
    if (calls_[i].rfind(prefix, 0) == 0) out.push_back(callTimes_[i]);
  return out;
}

platform::AdMediationService::SubscriptionId ScriptedAdService::SubscribeInitialized(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  // AppOpen is only a filler here, since Each skips entries with the initialized flag. Both kinds
  // of subscription draw ids from one counter, so an id names a single entry for Unsubscribe.
  subs_.push_back(Sub{nextId_, true, AdKind::AppOpen, {}, std::move(handler)});
  return nextId_++;
}

platform::AdMediationService::SubscriptionId ScriptedAdService::Subscribe(AdKind kind,
                                                                          platform::AdServiceHandlers handlers) {
  std::lock_guard lock(mutex_);
  subs_.push_back(Sub{nextId_, false, kind, std::move(handlers), {}});
  return nextId_++;
}

void ScriptedAdService::Unsubscribe(SubscriptionId id) {
  // Notifications are sent synchronously through OnWorker, so none is in flight here.
  std::lock_guard lock(mutex_);
  std::erase_if(subs_, [id](const Sub& s) { return s.id == id; });
}

void ScriptedAdService::SetSdkKey(const std::string& key) { Call("SetSdkKey " + key); }
void ScriptedAdService::SetHasUserConsent(bool consent) { Call(std::string("SetHasUserConsent ") + (consent ? "1" : "0")); }
// Leaves IsInitialized false; only FireInitialized turns it true.
void ScriptedAdService::Initialize() { Call("Initialize"); }

bool ScriptedAdService::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

bool ScriptedAdService::IsReady(AdKind kind, const std::string& adUnitId) const {
  std::lock_guard lock(mutex_);
  return ready_.count({kind, adUnitId}) != 0;
}

// Nothing loads by itself: the test answers with FireLoaded or FireLoadFailed.
void ScriptedAdService::Load(AdKind kind, const std::string& adUnitId) {
  Call("Load " + std::string(platform::AdKindName(kind)) + " " + adUnitId);
}

void ScriptedAdService::Show(AdKind kind, const std::string& adUnitId, const std::string&) {
  Call("Show " + std::string(platform::AdKindName(kind)) + " " + adUnitId);
}

void ScriptedAdService::CreateBanner(const std::string& adUnitId, platform::BannerPosition position) {
  Call("CreateBanner " + adUnitId + " " + std::string(platform::BannerPositionName(position)));
}

void ScriptedAdService::SetBannerBackgroundColor(const std::string& adUnitId, platform::AdColor c) {
  // Cuts off the fraction, so 1.0 is written as 1 but 0.5 as 0.
  const auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
  Call("SetBannerBackgroundColor " + adUnitId + " " + n(c.r) + " " + n(c.g) + " " + n(c.b) + " " + n(c.a));
}

void ScriptedAdService::ShowBanner(const std::string& adUnitId) { Call("ShowBanner " + adUnitId); }
void ScriptedAdService::HideBanner(const std::string& adUnitId) { Call("HideBanner " + adUnitId); }

// ---------------------------------------------------------------- recorders

void RecordingAnalytics::LogEvent(std::string_view name, const platform::AnalyticsParameters& parameters) {
  const bool onMain = std::this_thread::get_id() == main_;
  const double time = onMain && platform::Engine::HasCurrent() ? platform::Time().time : -1;
  std::lock_guard lock(mutex_);
  // Keeps events from other threads too, marked by onMain false and time -1.
  events_.push_back({std::string(name), parameters, onMain, time});
}

std::vector<RecordedEvent> RecordingAnalytics::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<RecordedEvent> RecordingAnalytics::Named(std::string_view name) const {
  std::vector<RecordedEvent> out;
  for (auto& e : events())
    if (e.name == name) out.push_back(e);
  return out;
}

void RecordingAttribution::TrackEvent(const platform::AttributionEvent& event) {
  std::lock_guard lock(mutex_);
  events_.push_back(event);
}

std::vector<platform::AttributionEvent> RecordingAttribution::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

void RecordingAttribution::TrackAdRevenue(const platform::AttributionAdRevenue& adRevenue) {
  std::lock_guard lock(mutex_);
  revenues_.push_back(adRevenue);
}

std::vector<platform::AttributionAdRevenue> RecordingAttribution::revenues() const {
  std::lock_guard lock(mutex_);
  return revenues_;
}

void RecordingPartner::SendEvent(std::string_view name) {
  std::lock_guard lock(mutex_);
  events_.emplace_back(name);
}

void RecordingPartner::LogAdRevenue(const platform::PartnerAdRevenue& adRevenue) {
  std::lock_guard lock(mutex_);
  revenues_.push_back(adRevenue);
}

std::vector<std::string> RecordingPartner::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

int RecordingPartner::Count(std::string_view name) const {
  int n = 0;
  // Compares whole names, unlike the prefix match of the ad service's Count.
  for (const auto& e : events()) n += e == name ? 1 : 0;
  return n;
}

std::vector<platform::PartnerAdRevenue> RecordingPartner::revenues() const {
  std::lock_guard lock(mutex_);
  return revenues_;
}

}  // namespace testsupport
