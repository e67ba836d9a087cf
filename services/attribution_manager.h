#pragma once
// Starts the first attribution service and sends to both attribution services.
//
// The service's scene component (platform::AttributionComponent) sits on a child object of
// the manager's object, inactive; the manager's start-up fills in its settings from the
// remote-config record and activates it, which starts the service. The static operations
// may be called from any thread and at any time: the service keeps what arrives before its
// start, and with no service provided on the engine the call is dropped.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "platform/services/attribution_component.h"
#include "platform/services/attribution_service.h"

namespace game {

struct RemoteConfigData;

// Event tokens of the first attribution service.
struct AttributionKeyEvent {
  // An item paid by watching an ad was unlocked.
  static constexpr std::string_view rw_item_unlock = "q7rk2m";
};

class AttributionManager : public ServiceSingleton<AttributionManager> {
 public:
  // Posted on the notification center, with the manager as sender, once the service has started.
  static constexpr const char* OnAttributionManagerReadyEvent = "OnAttributionManagerReady";

  // Callback values of one event, kept in the order they were added.
  using EventParams = std::vector<std::pair<std::string, std::string>>;

  game::RemoteConfigData* RemoteConfigData = nullptr;  // set in the scene
  bool isLoading = false;
  platform::Ref<platform::AttributionComponent> attributionSdk;  // found at start-up
  platform::AttributionEnvironment _attributionEnvironment = platform::AttributionEnvironment::Sandbox;
  platform::AttributionLogLevel logLevel = platform::AttributionLogLevel::Info;

  // An event for the token `eventCode`, without callback values.
  static void EventTracking(std::string_view eventCode);
  // The same with one callback value "event_params": `eventParams` as one compact JSON
  // object, keys in insertion order (a repeated key keeps its first place, last value).
  static void EventTracking(std::string_view eventCode, const EventParams& eventParams);
  static void AdRevenueTracking(const platform::AttributionAdRevenue& adRevenue);

  // The second attribution service: an event by name (PartnerEvent), and ad revenue.
  static void SendPartnerEvent(std::string_view eventName);
  static void PartnerAdRevenueTracking(const platform::PartnerAdRevenue& adRevenue);

  void Start() override;

 protected:
  platform::Routine Loader() override;
};

}  // namespace game
