/*
 * Reads a numeric setting and holds it to a range, logging a warning whenever the value read has
 * to be replaced.
 */
#include "platform/local/clamped_setting.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/system/log.h"
#include "platform/system/settings.h"

namespace platform {

double ClampedSetting(const Settings& settings, const std::string& key, double fallback, double low, double high,
                      std::string_view prefix) {
  const double value = settings.GetDouble(key, fallback);
  if (std::isfinite(value) && value >= low && value <= high) return value;
  // Infinities take the fallback too, not the nearer bound: in [0, 1] with fallback 0.5, 1.7 gives
  // 1 but infinity gives 0.5.
  const double clamped = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
  std::ostringstream text;
  text << prefix << "setting " << key << " = " << value << " is out of range; using " << clamped;
  log::Warning(text.str());
  return clamped;
}

}  // namespace platform
