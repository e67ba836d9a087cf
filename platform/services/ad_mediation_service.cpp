/*
 * Converts ad kinds and banner positions to their text names, reads position names back, and masks
 * identifiers before they reach a log.
 */
#include "platform/services/ad_mediation_service.h"

#include <array>

namespace platform {
namespace {

// Indexed by the enumerator's value in both directions, so the order must match BannerPosition:
// BottomCenter is 7 and finds "bottom_center".
constexpr std::array<std::string_view, 9> kPositionNames = {
    "top_left", "top_center", "top_right", "center_left", "centered",
    "center_right", "bottom_left", "bottom_center", "bottom_right"};

}  // namespace

std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::AppOpen: return "app_open";
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
  }
  return "interstitial";
}

std::string_view BannerPositionName(BannerPosition position) {
  const auto index = static_cast<size_t>(position);
  return index < kPositionNames.size() ? kPositionNames[index] : "bottom_center";
}

bool ParseBannerPosition(std::string_view name, BannerPosition& position) {
  for (size_t i = 0; i < kPositionNames.size(); ++i) {
    if (kPositionNames[i] == name) {
      position = static_cast<BannerPosition>(i);
      return true;
    }
  }
  return false;
}

std::string MaskedId(std::string_view id) {
  if (id.empty()) return "(empty)";
  // A short value shows nothing: four characters of it would be half the secret.
  if (id.size() <= 8) return "****";
  // Nine characters is the shortest value that gets here: "abcdefghi" becomes "****fghi", with the
  // mask the same length whatever the input.
  return "****" + std::string(id.substr(id.size() - 4));
}

}  // namespace platform
