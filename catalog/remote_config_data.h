#pragma once
// The game's tunable numbers and switches: one shared record, loaded from the configuration
// asset (assets/config/remote_config.json) at start-up and overwritten in place by the remote
// fetch. Every other part reads it directly.
//
// Fields keep their declaration order: the JSON form lists them in it. Fields the asset
// provides (the place rewards, the shopping timer, the native ad unit) are zero in code.
// The attribution token and secret never ship: they come from the settings
// ("attribution.app_token", "attribution.secret_id", "attribution.info1".."info4") and are
// never written to a log.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Settings;
}

namespace game {

struct RemoteConfigData {
  // Ad timing, seconds.
  struct AdsRemoteSettings {
    int ads_open_app_delay = 5;           // app-open ad loaded -> shown
    int interstitial_ads_countdown = 50;  // after a full-screen ad closes, before the next interstitial
    int long_inter_countdown = 60;        // the interstitial countdown restarts here
    int long_first_inter_delay = 90;      // the countdown of a new player's very first show

    // The same, read for use: a negative value is logged and read as 0.
    int AdsOpenAppDelay() const;
    int InterstitialAdsCountdown() const;
    int LongInterCountdown() const;
    int LongFirstInterDelay() const;

    bool operator==(const AdsRemoteSettings&) const = default;
  };

  // One event token of the first attribution service per ad kind and outcome; carried only.
  struct AttributionEvents {
    std::string BannerAdLoad;
    std::string BannerAdShow;
    std::string BannerAdLoadFailure;
    std::string BannerAdShowFailure;
    std::string InterAdLoad;
    std::string InterAdShow;
    std::string InterAdLoadFailure;
    std::string InterAdShowFailure;
    std::string AppOpenAdLoad;
    std::string AppOpenAdShow;
    std::string AppOpenAdLoadFailure;
    std::string AppOpenAdShowFailure;
    std::string RewardedAdLoad;
    std::string RewardedAdShow;
    std::string RewardedAdLoadFailure;
    std::string RewardedAdShowFailure;

    bool operator==(const AttributionEvents&) const = default;
  };

  // Handed to the first attribution service when it starts. Secret: never logged.
  struct AttributionRemoteSettings {
    std::string app_token;
    int64_t secret_id = 0;  // secret_id and info1..info4 together are the app secret
    int64_t info1 = 0;
    int64_t info2 = 0;
    int64_t info3 = 0;
    int64_t info4 = 0;
    AttributionEvents events;

    bool operator==(const AttributionRemoteSettings&) const = default;
  };

  AttributionRemoteSettings attribution;
  float conf_ad_rev_threshold = 0.01f;  // carried only
  AdsRemoteSettings ads;
  int top6_reward = 0;  // gold per leaderboard place (asset)
  int top5_reward = 0;
  int top4_reward = 0;
  int top3_reward = 0;
  int top2_reward = 0;
  int top1_reward = 0;
  int gameplay_countdown = 0;  // the shopping timer, seconds (asset)
  bool enable_native_ad = true;
  bool enable_popup_reward = true;
  int popup_reward_interval = 5;  // the suggestion pop-up opens every this many plays; 0 never
  int player_default_gold = 100;  // gold of a newly created profile
  int open_ad_capping_time = 50;  // seconds between returns to the app that earn an app-open ad
  bool open_ad_on_off = true;
  int level_show_rate = 3;  // phase of the rating screen's five-play cycle; any value works
  bool show_rate_off_country = true;
  bool offline_play_on_off = true;
  std::string native_ad_unit_id;  // (asset)
  std::string doll_game = "G8";   // carried only

  // ---- reads for use: out-of-range values are logged (as warnings) and clamped ----
  // Gold of a leaderboard place, 1 = first; place 6 and beyond pay top6_reward. Never below 0.
  int PlaceReward(int place) const;
  // The shopping time as it stands; 0 (the clock never runs) and below (shopping ends at
  // once) are logged with what they do.
  int GameplayCountdown() const;
  // What a shopping time of `seconds` does to the show, in words.
  static std::string ShoppingClockEffect(int seconds);
  int PlayerDefaultGold() const;    // never below 0
  int OpenAdCappingTime() const;    // never below 0
  int PopupRewardInterval() const;  // never below 0 (0 = never)

  // ---- the JSON form ----
  // The form holds about a kilobyte; a text of more than this is no record and is refused
  // unread, which keeps reading one within a frame's share of the main thread.
  static constexpr size_t kMaxJsonBytes = 64 * 1024;
  // One object, a member per field in declaration order, nested records as nested objects.
  std::string ToJson() const;
  // Overwrites in place from a JSON object: a member present replaces the field, one absent
  // keeps it, nested objects merge member by member; unknown members are ignored. All or
  // nothing: malformed JSON or a member of the wrong type (or a number out of the field's
  // range) leaves the whole record as it was, logs a warning naming the member and returns
  // false. `source` names the text in that warning. The text is outside input, read through
  // the guarded JSON reader, at most kMaxJsonBytes of it.
  bool MergeFromJson(std::string_view json, std::string_view source = "app_settings");

  // ---- start-up ----
  // Where the configuration asset lies under the assets folder.
  static constexpr std::string_view kAssetPath = "config/remote_config.json";
  // The record as the asset holds it: the code defaults merged with the file. Nothing (and an
  // error line) when the file is missing or unreadable.
  static std::optional<RemoteConfigData> LoadAsset(const std::filesystem::path& file);
  // Fills the attribution token and secret from the settings keys above; a key that is not
  // set leaves its field alone, a secret that is not a whole number is warned about (without
  // its value) and left alone.
  void ApplyAttributionSettings(const platform::Settings& settings);

  // For logs: the JSON text with the attribution token and secret members replaced by
  // "<redacted>", and so does any other text, key or number in it that holds one of their
  // values; a text that does not read as JSON (or is past kMaxJsonBytes) is not shown at all.
  static std::string RedactSecrets(std::string_view json);
  // Registers the token and the secret with the log, which then never writes them; done by
  // every change above that can set them.
  void KeepSecretsOutOfLogs() const;

  bool operator==(const RemoteConfigData&) const = default;
};

}  // namespace game
