/*
 * Fills a scene component's settings from the remote-config record, starts it, and forwards events
 * and ad revenue to two attribution services. The start-up routine alone touches the component.
 * The static operations look their service up on the current engine at each call, so they need no
 * manager instance and share no state with the start-up.
 */
#include "services/attribution_manager.h"

#include <nlohmann/json.hpp>

#include "catalog/remote_config_data.h"
#include "core/notification_center.h"
#include "platform/system/log.h"

namespace game {
namespace {

// Gives null when no engine is current, so callers must test the result before using it.
template <class Service>
Service* Find() {
  if (!platform::Engine::HasCurrent()) return nullptr;
  return platform::engine().Get<Service>();
}

}  // namespace

void AttributionManager::Start() { Instantiate(0); }

platform::Routine AttributionManager::Loader() {
  platform::log::Warning("AttributionManager - the attribution service is loading in the background");
  isLoading = true;

  // The component waits on an inactive child, so the search has to take in inactive objects.
  platform::AttributionComponent* sdk = gameObject().GetComponentInChildren<platform::AttributionComponent>(true);
  attributionSdk = sdk;
  if (!sdk) {
    platform::log::Error("AttributionManager - no attribution service component among the children of \"" +
                         gameObject().name + "\"; attribution is not started");
    co_return;
  }
  if (!RemoteConfigData) {
    platform::log::Error("AttributionManager - no remote-config record is set; attribution is not started");
    co_return;
  }

  // Read now: the values in force are those before the remote fetch completes.
  const auto& remote = RemoteConfigData->attribution;
  // A reference, not a copy: the assignments below write into the component itself and must be
  // done before it is started.
  platform::AttributionConfig& config = sdk->settings;
  config.appToken = remote.app_token;
  config.environment = _attributionEnvironment;
  config.secretId = remote.secret_id;
  config.info1 = remote.info1;
  config.info2 = remote.info2;
  config.info3 = remote.info3;
  config.info4 = remote.info4;
  config.logLevel = logLevel;

  if (sdk->isActiveAndEnabled()) {
    // Already active: activating it again would not start the service.
    sdk->StartService();
  } else {
    sdk->gameObject().SetActive(true);
  }

  // Reached only when both the component and the record were found; the early exits above post
  // nothing.
  NotificationCenter::DefaultCenter()->PostNotification(this, OnAttributionManagerReadyEvent);
  co_return;
}

void AttributionManager::EventTracking(std::string_view eventCode) {
  if (auto* service = Find<platform::AttributionService>()) service->TrackEvent(platform::AttributionEvent(std::string(eventCode)));
}

void AttributionManager::EventTracking(std::string_view eventCode, const EventParams& eventParams) {
  auto* service = Find<platform::AttributionService>();
  if (!service) return;
  // Starting from an explicit object makes an empty list come out as {} and not null. Adding a=1,
  // b=2, a=3 gives {"a":"3","b":"2"}.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : eventParams) object[key] = value;
  platform::AttributionEvent event{std::string(eventCode)};
  // The replace handler turns invalid UTF-8 into the replacement character; with the default
  // handler dump would throw.
  event.AddCallbackParameter("event_params", object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  service->TrackEvent(event);
}

void AttributionManager::AdRevenueTracking(const platform::AttributionAdRevenue& adRevenue) {
  if (auto* service = Find<platform::AttributionService>()) service->TrackAdRevenue(adRevenue);
}

void AttributionManager::SendPartnerEvent(std::string_view eventName) {
  if (auto* service = Find<platform::PartnerAttributionService>()) service->SendEvent(eventName);
}

void AttributionManager::PartnerAdRevenueTracking(const platform::PartnerAdRevenue& adRevenue) {
  if (auto* service = Find<platform::PartnerAttributionService>()) service->LogAdRevenue(adRevenue);
}

}  // namespace game
