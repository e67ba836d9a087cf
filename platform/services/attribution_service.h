#pragma once
// The two attribution services.
//
// AttributionService: configured once with an app token and app secret, then started; it
// tracks events identified by a token (with callback parameters) and ad-revenue records.
// What is tracked before the start is kept and sent once it has started.
//
// PartnerAttributionService: needs no start; it receives events by name, without values,
// and ad revenue.
//
// Both accept calls from any thread and never fail towards the caller.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class AttributionEnvironment { Sandbox, Production };

// The service's own log levels, most talkative first.
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

std::string_view AttributionEnvironmentName(AttributionEnvironment environment);
std::string_view AttributionLogLevelName(AttributionLogLevel level);

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  // The app secret: its id and four info words.
  int64_t secretId = 0;
  int64_t info1 = 0;
  int64_t info2 = 0;
  int64_t info3 = 0;
  int64_t info4 = 0;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
};

// An event for the token of one event kind, with callback parameters in the order added.
struct AttributionEvent {
  std::string token;
  std::vector<std::pair<std::string, std::string>> callbackParameters;

  explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
  void AddCallbackParameter(std::string key, std::string value) {
    callbackParameters.emplace_back(std::move(key), std::move(value));
  }
};

// One paid ad impression.
struct AttributionAdRevenue {
  std::string source;  // who reports the revenue: the mediation platform
  double revenue = 0;
  std::string currency;
  std::string network;    // the network that paid
  std::string unit;       // ad-unit identifier
  std::string placement;

  explicit AttributionAdRevenue(std::string revenueSource) : source(std::move(revenueSource)) {}
  void SetRevenue(double amount, std::string currencyCode) {
    revenue = amount;
    currency = std::move(currencyCode);
  }
};

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  // Starts reporting with `config`; returns whether it started. A second start is ignored.
  virtual bool Start(const AttributionConfig& config) = 0;
  virtual bool started() const = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  virtual void TrackAdRevenue(const AttributionAdRevenue& adRevenue) = 0;
};

struct PartnerAdRevenue {
  std::string monetizationNetwork;  // the network that paid
  std::string mediationNetwork;     // the mediation service, as the partner service names it
  double revenue = 0;
  std::string currency;
};

class PartnerAttributionService {
 public:
  virtual ~PartnerAttributionService() = default;
  virtual void SendEvent(std::string_view name) = 0;
  virtual void LogAdRevenue(const PartnerAdRevenue& adRevenue) = 0;
};

inline std::string_view AttributionEnvironmentName(AttributionEnvironment environment) {
  return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

inline std::string_view AttributionLogLevelName(AttributionLogLevel level) {
  switch (level) {
    case AttributionLogLevel::Verbose: return "verbose";
    case AttributionLogLevel::Debug: return "debug";
    case AttributionLogLevel::Info: return "info";
    case AttributionLogLevel::Warn: return "warn";
    case AttributionLogLevel::Error: return "error";
    case AttributionLogLevel::Assert: return "assert";
    case AttributionLogLevel::Suppress: return "suppress";
  }
  return "info";
}

}  // namespace platform
