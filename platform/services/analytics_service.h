#pragma once
// The analytics service: named events with an ordered list of typed parameters, and user
// properties. Implementations accept calls from any thread (ad callbacks arrive on workers)
// and never fail towards the caller: they queue or drop on their own.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// One parameter of an event: text, 64-bit integer or double.
struct AnalyticsParameter {
  enum class Type { Text, Integer, Double };

  std::string name;
  std::variant<std::string, int64_t, double> value;

  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, std::string_view v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v ? v : "")) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  AnalyticsParameter(std::string n, I v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
  template <std::floating_point F>
  AnalyticsParameter(std::string n, F v) : name(std::move(n)), value(static_cast<double>(v)) {}
  // A bool would silently become an integer; say which type is meant instead.
  AnalyticsParameter(std::string n, bool v) = delete;

  Type type() const { return static_cast<Type>(value.index()); }
  const std::string& text() const { return std::get<std::string>(value); }
  int64_t integer() const { return std::get<int64_t>(value); }
  double number() const { return std::get<double>(value); }

  bool operator==(const AnalyticsParameter&) const = default;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

class AnalyticsService {
 public:
  // The service's predefined event and parameter names.
  static constexpr std::string_view kEventAdImpression = "ad_impression";
  static constexpr std::string_view kEventEarnVirtualCurrency = "earn_virtual_currency";
  static constexpr std::string_view kEventSpendVirtualCurrency = "spend_virtual_currency";
  static constexpr std::string_view kParameterVirtualCurrencyName = "virtual_currency_name";
  static constexpr std::string_view kParameterValue = "value";
  static constexpr std::string_view kParameterItemName = "item_name";

  virtual ~AnalyticsService() = default;

  // Sends one event; the parameters keep their order.
  virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

// "text", "integer" or "double": the type as written in logs and files.
inline std::string_view ParameterTypeName(AnalyticsParameter::Type type) {
  switch (type) {
    case AnalyticsParameter::Type::Text: return "text";
    case AnalyticsParameter::Type::Integer: return "integer";
    case AnalyticsParameter::Type::Double: return "double";
  }
  return "text";
}

}  // namespace platform
