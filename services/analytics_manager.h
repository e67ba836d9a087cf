#pragma once
// The game's one entry point to the analytics service. Every operation is static, needs no
// instance and may be called from any thread; with no analytics service provided on the
// engine the event is dropped (sending never fails for the game). Parameters are sent in
// the order the operations list them.
#include <cstdint>
#include <string_view>

#include "core/singleton.h"
#include "platform/services/analytics_service.h"

namespace game {

class AnalyticsManager : public ServiceSingleton<AnalyticsManager> {
 public:
  using Parameter = platform::AnalyticsParameter;
  using Parameters = platform::AnalyticsParameters;

  static void LogEvent(std::string_view eventName);
  static void LogEvent(std::string_view eventName, const Parameters& parameters);
  // "checkpoint_" + the number, padded with "0" to at least two digits (9 -> "checkpoint_09").
  static void Checkpoint(int checkpoint);

  // Numbers as decimal text, bools as "True" / "False".
  static void SetUserProperty(std::string_view name, std::string_view value);
  static void SetUserProperty(std::string_view name, const char* value);
  static void SetUserProperty(std::string_view name, int value);
  static void SetUserProperty(std::string_view name, int64_t value);
  static void SetUserProperty(std::string_view name, bool value);

  static void VirtualCurrencyEarn(std::string_view currency, double value, std::string_view source);
  static void VirtualCurrencySpent(std::string_view currency, double value, std::string_view itemName);

  // Ad outcomes; "placement" is the ad-unit identifier.
  static void OnInterAdLoadSuccess(std::string_view placement);
  static void OnInterAdLoadFailed(std::string_view placement, int64_t errorCode, std::string_view errorMessage);
  static void OnInterAdShowSuccess(std::string_view placement);
  static void OnInterAdShowFailed(std::string_view placement, int64_t errorCode, std::string_view errorMessage);
  static void OnInterAdClicked(std::string_view placement);
  static void OnRewardedAdLoadSuccess(std::string_view placement);
  static void OnRewardedAdLoadFailed(std::string_view placement, int64_t errorCode, std::string_view errorMessage);
  static void OnRewardedAdShowSuccess(std::string_view placement);
  static void OnRewardedAdShowFailed(std::string_view placement, int64_t errorCode, std::string_view errorMessage);
  static void OnRewardedAdClicked(std::string_view placement);
  static void OnRewardedAdComplete(std::string_view placement, std::string_view item);
  static void OnNativeAdLoadSuccess(std::string_view placement);
  static void OnNativeAdLoadFailed(std::string_view placement, int64_t errorCode, std::string_view errorMessage);

  // The predefined ad-impression event of one paid impression.
  static void AdImpression(std::string_view adPlatform, std::string_view adSource, std::string_view adUnitName,
                           std::string_view adFormat, double value, std::string_view currency);

 protected:
  platform::Routine Loader() override;
};

}  // namespace game
