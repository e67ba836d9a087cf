/*
 * Turns calls from the game into named analytics events and user properties and hands them to the
 * platform's analytics service. Event methods build a parameter list and pass through Send, the ad
 * outcomes by way of AdEvent or AdFailure; user properties take a shorter path straight to the
 * service. Nothing is stored between calls: Service looks the service up each time, so a call made
 * without an engine or a service ends quietly with nothing sent.
 */
#include "services/analytics_manager.h"

#include <string>

namespace game {
namespace {

platform::AnalyticsService* Service() {
  // Asked before engine() is touched, so a call made while no engine is current gives null and the
  // caller drops its work.
  if (!platform::Engine::HasCurrent()) return nullptr;
  return platform::engine().Get<platform::AnalyticsService>();
}

// All events in this file end here, and the null test is the single place where one is dropped.
// The parameters go on in the order of the braces at the call, so reordering a list there changes
// what is sent.
void Send(std::string_view name, const platform::AnalyticsParameters& parameters) {
  if (platform::AnalyticsService* service = Service()) service->LogEvent(name, parameters);
}

// Shared shape of the ad events that report no error: the placement is their one parameter.
void AdEvent(std::string_view name, std::string_view placement) { Send(name, {{"placement", placement}}); }

// Shared shape of the failed loads and shows. The code stays a 64-bit number rather than text, and
// the keys "errorcode" and "errormsg" are the same for the three ad kinds that use it.
void AdFailure(std::string_view name, std::string_view placement, int64_t errorCode, std::string_view errorMessage) {
  Send(name, {{"placement", placement}, {"errorcode", errorCode}, {"errormsg", errorMessage}});
}

}  // namespace

// There is nothing to load; the co_return makes this a coroutine that finishes at once.
platform::Routine AnalyticsManager::Loader() { co_return; }

void AnalyticsManager::LogEvent(std::string_view eventName) { Send(eventName, {}); }

void AnalyticsManager::LogEvent(std::string_view eventName, const Parameters& parameters) {
  Send(eventName, parameters);
}

void AnalyticsManager::Checkpoint(int checkpoint) {
  std::string digits = std::to_string(checkpoint);
  // The size test also protects the subtraction, which is unsigned: with 123 the size is 3 and 2 -
  // 3 would wrap to a huge count. 9 has size 1, gets one "0" and becomes "09"; 10 and 123 stay as
  // they are.
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  LogEvent("checkpoint_" + digits);
}

void AnalyticsManager::SetUserProperty(std::string_view name, std::string_view value) {
  if (platform::AnalyticsService* service = Service()) service->SetUserProperty(name, value);
}

// Without this overload a string literal would pick the bool one, because pointer to bool is a
// built-in conversion and string_view a user-defined one. Null is sent as empty text, since a
// string_view must not be built from a null pointer.
void AnalyticsManager::SetUserProperty(std::string_view name, const char* value) {
  SetUserProperty(name, std::string_view(value ? value : ""));
}

void AnalyticsManager::SetUserProperty(std::string_view name, int value) {
  // The temporary string lives until the end of this full statement, so the view into it holds for
  // the whole call but not beyond it.
  SetUserProperty(name, std::string_view(std::to_string(value)));
}

void AnalyticsManager::SetUserProperty(std::string_view name, int64_t value) {
  SetUserProperty(name, std::string_view(std::to_string(value)));
}

void AnalyticsManager::SetUserProperty(std::string_view name, bool value) {
  // The explicit string_view selects the text overload; the bare literal would go to the const
  // char* one first.
  SetUserProperty(name, std::string_view(value ? "True" : "False"));
}

// Name and keys are the service's predefined ones except "source", which is the game's own key.
// The amount is passed as a double, not as text.
void AnalyticsManager::VirtualCurrencyEarn(std::string_view currency, double value, std::string_view source) {
  using S = platform::AnalyticsService;
  Send(S::kEventEarnVirtualCurrency,
       {{std::string(S::kParameterVirtualCurrencyName), currency},
        {std::string(S::kParameterValue), value},
        {"source", source}});
}

// Counterpart of VirtualCurrencyEarn: the third parameter says what was bought, under the
// service's predefined item-name key.
void AnalyticsManager::VirtualCurrencySpent(std::string_view currency, double value, std::string_view itemName) {
  using S = platform::AnalyticsService;
  Send(S::kEventSpendVirtualCurrency,
       {{std::string(S::kParameterVirtualCurrencyName), currency},
        {std::string(S::kParameterValue), value},
        {std::string(S::kParameterItemName), itemName}});
}

void AnalyticsManager::OnInterAdLoadSuccess(std::string_view placement) { AdEvent("ad_inter_load_success", placement); }

void AnalyticsManager::OnInterAdLoadFailed(std::string_view placement, int64_t errorCode,
                                           std::string_view errorMessage) {
  AdFailure("ad_inter_load_fail", placement, errorCode, errorMessage);
}

void AnalyticsManager::OnInterAdShowSuccess(std::string_view placement) { AdEvent("ad_inter_show_success", placement); }

void AnalyticsManager::OnInterAdShowFailed(std::string_view placement, int64_t errorCode,
                                           std::string_view errorMessage) {
  AdFailure("ad_inter_show_fail", placement, errorCode, errorMessage);
}

void AnalyticsManager::OnInterAdClicked(std::string_view placement) { AdEvent("ad_inter_click", placement); }

// The rewarded events begin with "ads_reward_", while the interstitial and native ones begin with
// "ad_". The names are sent exactly as spelled, so a change here starts a new event in the
// reports.
void AnalyticsManager::OnRewardedAdLoadSuccess(std::string_view placement) {
  AdEvent("ads_reward_load_success", placement);
}

void AnalyticsManager::OnRewardedAdLoadFailed(std::string_view placement, int64_t errorCode,
                                              std::string_view errorMessage) {
  AdFailure("ads_reward_load_fail", placement, errorCode, errorMessage);
}

void AnalyticsManager::OnRewardedAdShowSuccess(std::string_view placement) {
  AdEvent("ads_reward_show_success", placement);
}

void AnalyticsManager::OnRewardedAdShowFailed(std::string_view placement, int64_t errorCode,
                                              std::string_view errorMessage) {
  AdFailure("ads_reward_show_fail", placement, errorCode, errorMessage);
}

void AnalyticsManager::OnRewardedAdClicked(std::string_view placement) { AdEvent("ads_reward_click", placement); }

void AnalyticsManager::OnRewardedAdComplete(std::string_view placement, std::string_view item) {
  // Bypasses AdEvent because it carries a second parameter, the item.
  Send("ads_reward_complete", {{"placement", placement}, {"item", item}});
}

void AnalyticsManager::OnNativeAdLoadSuccess(std::string_view placement) {
  AdEvent("ad_native_load_success", placement);
}

void AnalyticsManager::OnNativeAdLoadFailed(std::string_view placement, int64_t errorCode,
                                            std::string_view errorMessage) {
  AdFailure("ad_native_load_fail", placement, errorCode, errorMessage);
}

void AnalyticsManager::AdImpression(std::string_view adPlatform, std::string_view adSource,
                                    std::string_view adUnitName, std::string_view adFormat, double value,
                                    std::string_view currency) {
  // The value goes as a number next to its currency code, so the two must belong together: 0.01
  // with "USD" means one cent. Nothing is converted here.
  Send(platform::AnalyticsService::kEventAdImpression, {{"ad_platform", adPlatform},
                                                        {"ad_source", adSource},
                                                        {"ad_unit_name", adUnitName},
                                                        {"ad_format", adFormat},
                                                        {"value", value},
                                                        {"currency", currency}});
}

}  // namespace game
