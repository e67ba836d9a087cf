#pragma once
// Registers the record's values as the remote-configuration defaults, fetches once per
// launch and writes what arrives back into the shared record. Every step runs on the main
// thread: the service hands each continuation back between frames.
//
// The service is the platform::RemoteConfigService provided on the engine; the record is set
// by the start-up code (remoteConfigData) before the manager's first frame.
#include <cstddef>
#include <string>
#include <variant>

#include "catalog/remote_config_data.h"
#include "core/notification_center.h"
#include "core/singleton.h"
#include "platform/services/remote_config_service.h"

namespace game {

// An observer of the manager's three events. Listen binds the handlers by their event names
// on the listener's component and registers it; call it from Awake or OnEnable.
class IRemoteConfigListener {
 public:
  virtual ~IRemoteConfigListener() = default;
  virtual void RemoteConfigUnavailableHandler(const Notification& notification) = 0;
  virtual void RemoteConfigStartToFetchingHandler(const Notification& notification) = 0;
  virtual void RemoteConfigUpdatedHandler(const Notification& notification) = 0;

  static void Listen(platform::Component& self, IRemoteConfigListener& listener);
};

class RemoteConfigManager : public ServiceSingleton<RemoteConfigManager> {
 public:
  // Posted on the notification center with the manager as sender and no data.
  static constexpr const char* OnRemoteConfigUnavailableEvent = "RemoteConfigUnavailableHandler";
  static constexpr const char* OnRemoteConfigStartToFetchingEvent = "RemoteConfigStartToFetchingHandler";
  static constexpr const char* OnRemoteConfigUpdatedEvent = "RemoteConfigUpdatedHandler";

  using FetchTask = platform::ServiceTask<std::monostate>::Ptr;

  std::string prefix;                         // keys listed to the log after a fetch; empty = all
  RemoteConfigData* remoteConfigData = nullptr;  // the shared record, set at start-up

  // The start sequence: the record must be there, then the service's dependencies.
  void Start() override;

  // Registers the defaults (the record as it is now), then fetches.
  void InitializeRemoteConfig();
  // Starts a fetch that always asks the server; FetchComplete handles its end.
  FetchTask FetchDataAsync();
  void FetchComplete(const FetchTask& fetchTask);
  // Copies the active values into the record: "app_settings" first, then the single keys,
  // which win over it.
  void ParseData();
  // Writes the keys under `prefix` with their texts to the log, the first kMaxListedKeys of
  // them and then how many more there are; the attribution secrets inside "app_settings"
  // and the value of a key named like a secret of the settings redacted.
  void DisplayAllKeys();
  // A server may define any number of keys; the log lists a few screens of them.
  static constexpr size_t kMaxListedKeys = 100;

 protected:
  platform::Routine Loader() override;

 private:
  platform::RemoteConfigService* Service() const;
  void Post(const char* eventName);
};

}  // namespace game
