/*
 * Keeps the event names as compile-time constants in a type that holds no data, so callers share
 * one spelling of each.
 */
#pragma once
// Names of the events for the second attribution service, sent without values.
#include <string_view>

namespace game {

struct PartnerEvent {
  // Each view covers a string literal, which lives for the whole run, so it can be stored without
  // a copy.
  static constexpr std::string_view inter_call = "af_inters_call_show";
  static constexpr std::string_view inter_pass_capping = "af_inters_passed_capping_time";
  static constexpr std::string_view inter_available = "af_inters_available";
  static constexpr std::string_view inter_displayed = "af_inters_displayed";
  static constexpr std::string_view rw_call = "af_rewarded_call_show";
  static constexpr std::string_view rw_available = "af_rewarded_available";
  static constexpr std::string_view rw_displayed = "af_rewarded_ad_displayed";
  static constexpr std::string_view rw_completed = "af_rewarded_ad_completed";
  static constexpr std::string_view level_achieved = "af_level_achieved";
};

}  // namespace game
