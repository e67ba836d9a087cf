#pragma once
// What the local ad network's parts share: its log prefix, the networks behind its mediation
// and the format names of its revenue reports.
#include <array>
#include <string_view>

#include "platform/services/ad_mediation_service.h"

namespace platform::local_ad_network {

inline constexpr std::string_view kPrefix = "LocalAdNetwork - ";

// The networks behind the mediation; each ad is filled by one of them.
inline constexpr std::array<std::string_view, 4> kNetworks = {"Harbor Ads", "Maple Exchange", "Quartz Media",
                                                              "Lantern Network"};

inline std::string_view FormatOf(AdKind kind) {
  switch (kind) {
    case AdKind::AppOpen: return "APP_OPEN";
    case AdKind::Banner: return "BANNER";
    case AdKind::Interstitial: return "INTER";
    case AdKind::Rewarded: return "REWARDED";
  }
  return "INTER";
}

}  // namespace platform::local_ad_network
