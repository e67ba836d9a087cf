/*
 * Brings the server's settings into the game's RemoteConfigData record and tells observers how
 * that goes through the notification center. The steps form a chain: check the dependencies, hand
 * over the defaults, fetch, activate, then parse into the record. Each step starts in the
 * main-thread continuation of the one before, which first tests that the manager still exists. The
 * record is both source and target: its values serve as the defaults and are later overwritten by
 * what was fetched. A failed check or fetch leaves it untouched and posts the unavailable event.
 */
#include "services/remote_config_manager.h"

#include <ctime>
#include <optional>

#include "platform/system/log.h"
#include "platform/system/settings.h"

namespace game {
namespace {

constexpr std::string_view kLogPrefix = "RemoteConfigManager - ";

// The service's times are seconds of the game's wall clock, already local.
std::string TimeText(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm calendar{};
  // gmtime_r adds no zone offset, where localtime_r would shift these local seconds a second time.
  // For example, 0 gives 01/01/1970 00:00:00.
  gmtime_r(&t, &calendar);
  char text[48];
  // strftime returns 0 when the text does not fit the buffer, whose content is then unspecified;
  // the bare number is used instead.
  if (std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &calendar) == 0) return std::to_string(seconds);
  return text;
}

// A 64-bit server value keeps its low 32 bits, as the int field it lands in always has.
int Narrow(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

// Connects the three events to the listener's handlers. The handlers are set on the component
// before it is added as an observer, so no event arrives without one. The listener is held by
// plain pointer and must live as long as self can receive messages.
void IRemoteConfigListener::Listen(platform::Component& self, IRemoteConfigListener& listener) {
  IRemoteConfigListener* target = &listener;
  self.OnMessageOf<Notification>(RemoteConfigManager::OnRemoteConfigUnavailableEvent,
                                 [target](const Notification& n) { target->RemoteConfigUnavailableHandler(n); });
  self.OnMessageOf<Notification>(RemoteConfigManager::OnRemoteConfigStartToFetchingEvent,
                                 [target](const Notification& n) { target->RemoteConfigStartToFetchingHandler(n); });
  self.OnMessageOf<Notification>(RemoteConfigManager::OnRemoteConfigUpdatedEvent,
                                 [target](const Notification& n) { target->RemoteConfigUpdatedHandler(n); });
  NotificationCenter* center = NotificationCenter::DefaultCenter();
  center->AddObserver(&self, RemoteConfigManager::OnRemoteConfigUnavailableEvent);
  center->AddObserver(&self, RemoteConfigManager::OnRemoteConfigStartToFetchingEvent);
  center->AddObserver(&self, RemoteConfigManager::OnRemoteConfigUpdatedEvent);
}

platform::Routine RemoteConfigManager::Loader() { co_return; }

// Looked up again at every step instead of being kept, as the steps lie apart in time. It may be
// null, and each caller tests for that.
platform::RemoteConfigService* RemoteConfigManager::Service() const {
  return engine()->Get<platform::RemoteConfigService>();
}

void RemoteConfigManager::Post(const char* eventName) { NotificationCenter::DefaultCenter()->PostNotification(this, eventName); }

void RemoteConfigManager::Start() {
  // Without a record there is nothing to take defaults from or to write into, so the chain does
  // not start.
  if (!remoteConfigData) {
    Post(OnRemoteConfigUnavailableEvent);
    // Reported, not thrown: the rest of the game runs on whatever record it was given.
    platform::log::Error("Remote config asset not found");
    return;
  }
  platform::RemoteConfigService* service = Service();
  if (!service) {
    Post(OnRemoteConfigUnavailableEvent);
    platform::log::Error(std::string(kLogPrefix) + "no remote configuration service was provided");
    return;
  }
  platform::Ref<RemoteConfigManager> self(this);
  service->CheckAndFixDependencies()->ContinueOnMainThread([self](const auto& task) {
    if (!self) return;
    // The order of the tests matters: the result is read only once the task is known to have
    // succeeded. The status text below follows the same rule and uses the task's error otherwise.
    if (task->IsCompletedSuccessfully() && task->result() == platform::DependencyStatus::Available) {
      self->InitializeRemoteConfig();
      return;
    }
    self->Post(OnRemoteConfigUnavailableEvent);
    const std::string status = task->IsCompletedSuccessfully()
                                   ? std::string(platform::DependencyStatusName(task->result()))
                                   : "check failed: " + task->error();
    platform::log::Error(std::string(kLogPrefix) + "Could not resolve all remote config dependencies: " + status);
  });
}

void RemoteConfigManager::InitializeRemoteConfig() {
  platform::RemoteConfigService* service = Service();
  if (!service || !remoteConfigData) return;
  const RemoteConfigData& d = *remoteConfigData;
  // The defaults are the record's present values, so a key the server does not set can fall back
  // to what the game already runs on. app_settings carries the whole record as one JSON text, and
  // the other keys repeat single fields of it. The braces in int32_t{...} refuse to compile if a
  // field is ever given a wider type.
  platform::RemoteConfigService::Defaults defaults = {
      {"app_settings", d.ToJson()},
      {"conf_ad_rev_threshold", d.conf_ad_rev_threshold},
      {"enable_native_ad", d.enable_native_ad},
      {"enable_popup_reward", d.enable_popup_reward},
      {"popup_reward_interval", int32_t{d.popup_reward_interval}},
      {"player_default_gold", int32_t{d.player_default_gold}},
      {"open_ad_capping_time", int32_t{d.open_ad_capping_time}},
      {"open_ad_on_off", d.open_ad_on_off},
      {"level_show_rate", int32_t{d.level_show_rate}},
      {"show_rate_off_country", d.show_rate_off_country},
      {"offline_play_on_off", d.offline_play_on_off},
  };
  platform::Ref<RemoteConfigManager> self(this);
  // The outcome of setting the defaults is not looked at: the fetch starts either way.
  service->SetDefaults(std::move(defaults))->ContinueOnMainThread([self](const auto&) {
    if (!self) return;
    platform::log::Info("RemoteConfig configured and ready!");
    self->FetchDataAsync();
  });
}

// The start event is posted before the service is looked up, so observers hear it even when null
// is returned; a caller must test the result. A finished task does not yet mean an updated record,
// because activation and parsing follow in later continuations.
RemoteConfigManager::FetchTask RemoteConfigManager::FetchDataAsync() {
  Post(OnRemoteConfigStartToFetchingEvent);
  platform::log::Info("Fetching data...");
  platform::RemoteConfigService* service = Service();
  if (!service) return nullptr;
  FetchTask task = service->Fetch(0);
  platform::Ref<RemoteConfigManager> self(this);
  task->ContinueOnMainThread([self](const FetchTask& t) {
    if (self) self->FetchComplete(t);
  });
  return task;
}

// The task's own state only picks a log line. What happens next depends on the last fetch status
// the service reports. Success goes on to activation; every other status posts the unavailable
// event exactly once, either in its case or at the end of the method.
void RemoteConfigManager::FetchComplete(const FetchTask& fetchTask) {
  if (fetchTask->IsCanceled()) {
    platform::log::Warning("Fetch canceled.");
  } else if (fetchTask->IsFaulted()) {
    platform::log::Warning("Fetch encountered an error.");
  } else if (fetchTask->IsCompleted()) {
    platform::log::Info("Fetch completed successfully!");
  }

  platform::RemoteConfigService* service = Service();
  if (!service) return;
  const platform::FetchInfo info = service->Info();
  switch (info.lastFetchStatus) {
    case platform::LastFetchStatus::Success: {
      platform::Ref<RemoteConfigManager> self(this);
      // The fetched values are read only after activation, in its continuation. The service is
      // looked up again there, since time has passed.
      service->Activate()->ContinueOnMainThread([self](const auto&) {
        if (!self) return;
        platform::RemoteConfigService* s = self->Service();
        if (!s) return;
        platform::log::Info("Remote data loaded and ready (last fetch time " + TimeText(s->Info().fetchTime) + ").");
        // Observers see the record as it was; the new values land right after.
        self->Post(OnRemoteConfigUpdatedEvent);
        // Comes before ParseData, so the log already knows the secrets when parsing writes its own
        // messages.
        self->DisplayAllKeys();
        self->ParseData();
      });
      return;
    }
    case platform::LastFetchStatus::Failure:
      Post(OnRemoteConfigUnavailableEvent);
      // The reason changes only what is logged; observers have already been told, whichever it is.
      switch (info.lastFetchFailureReason) {
        case platform::FetchFailureReason::Throttled:
          platform::log::Warning("Fetch throttled until " + TimeText(info.throttledEndTime));
          break;
        case platform::FetchFailureReason::Error:
          platform::log::Warning("Fetch failed for unknown reason");
          break;
        case platform::FetchFailureReason::Other: break;
      }
      return;
    case platform::LastFetchStatus::Pending:
      platform::log::Info("Latest Fetch call still pending.");
      Post(OnRemoteConfigUnavailableEvent);
      return;
    // Leaves the switch for the shared post below, unlike the cases above, which post for
    // themselves and return.
    case platform::LastFetchStatus::NoFetchYet: break;
  }
  Post(OnRemoteConfigUnavailableEvent);
}

void RemoteConfigManager::ParseData() {
  platform::RemoteConfigService* service = Service();
  if (!service || !remoteConfigData) return;
  RemoteConfigData& d = *remoteConfigData;

  const std::string appSettings = service->GetValue("app_settings").StringValue();
  if (appSettings.empty()) {
    // This return skips the single keys below as well, whereas a broken text skips only the merge.
    platform::log::Info(std::string(kLogPrefix) + "app_settings has no text; the record is unchanged");
    return;
  }
  // All or nothing: a broken text is logged and leaves the record; the single keys still count.
  d.MergeFromJson(appSettings, "app_settings");

  // The single keys are read after the merge, so where both carry a field, the key wins. The
  // threshold must be above zero: 0, a negative number or text that is no number keeps the field,
  // here without a warning.
  if (auto threshold = service->GetValue("conf_ad_rev_threshold").TryDouble(); threshold && *threshold > 0) {
    d.conf_ad_rev_threshold = static_cast<float>(*threshold);
  }

  // A value that does not read as its type keeps the field rather than turning it into 0.
  auto readBool = [&](const char* key, bool& field) {
    const platform::ConfigValue value = service->GetValue(key);
    if (auto b = value.TryBoolean()) {
      field = *b;
    } else {
      platform::log::Warning(std::string(kLogPrefix) + "\"" + key + "\" is not true or false; kept " +
                             (field ? "true" : "false"));
    }
  };
  auto readInt = [&](const char* key, int& field) {
    const platform::ConfigValue value = service->GetValue(key);
    if (auto n = value.TryLong()) {
      // Out-of-range values wrap and are not clamped: 4294967301, which is 2^32 + 5, is stored as
      // 5.
      field = Narrow(*n);
    } else {
      platform::log::Warning(std::string(kLogPrefix) + "\"" + key + "\" is not a whole number; kept " +
                             std::to_string(field));
    }
  };
  // The keys are spelled as in the defaults of InitializeRemoteConfig. A new setting needs an
  // entry there to have a default and a line here to reach the record.
  readBool("enable_native_ad", d.enable_native_ad);
  readBool("enable_popup_reward", d.enable_popup_reward);
  readInt("popup_reward_interval", d.popup_reward_interval);
  readInt("player_default_gold", d.player_default_gold);
  readInt("open_ad_capping_time", d.open_ad_capping_time);
  readBool("open_ad_on_off", d.open_ad_on_off);
  readInt("level_show_rate", d.level_show_rate);
  readBool("show_rate_off_country", d.show_rate_off_country);
  readBool("offline_play_on_off", d.offline_play_on_off);
}

void RemoteConfigManager::DisplayAllKeys() {
  platform::RemoteConfigService* service = Service();
  if (!service) return;
  platform::log::Info(std::string(kLogPrefix) + "keys with the prefix \"" + prefix + "\":");
  // Redacted first: it tells the log of the token and secret it holds, which then stay
  // hidden in every other key's line too.
  const std::string appSettings = RemoteConfigData::RedactSecrets(service->GetValue("app_settings").StringValue());
  // A key named like one of the settings' secrets holds one, whatever the server meant.
  for (std::string_view key : platform::Settings::SecretKeys())
    platform::log::AddSecret(service->GetValue(key).StringValue());
  // The secrets are registered before this loop, because a line already written could not be
  // masked afterwards. app_settings is tested first and prints its redacted text; another key that
  // counts as secret prints only the placeholder.
  for (const std::string& key : service->Keys(prefix, kMaxListedKeys)) {
    const std::string value = key == "app_settings"                 ? appSettings
                              : platform::Settings::IsSecret(key) ? std::string("<redacted>")
                                                                  : service->GetValue(key).StringValue();
    platform::log::Info(key + " => " + value);
  }
  const size_t total = service->KeyCount(prefix);
  // The test also guards the subtraction, which is unsigned and would wrap to a huge number if
  // total were below the limit. With three keys above the limit, the line reports 3 more.
  if (total > kMaxListedKeys)
    platform::log::Info(std::string(kLogPrefix) + "and " + std::to_string(total - kMaxListedKeys) +
                        " more keys, not listed");
}

}  // namespace game
