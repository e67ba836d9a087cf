#pragma once
// A stand-in's numeric setting held to its range: a value outside [low, high] is clamped
// (one that is not a number gives the fallback), with a warning that names the setting.
#include <string>
#include <string_view>

namespace platform {

class Settings;

// `prefix` starts the warning ("LocalAdNetwork - ").
double ClampedSetting(const Settings& settings, const std::string& key, double fallback, double low, double high,
                      std::string_view prefix);

}  // namespace platform
