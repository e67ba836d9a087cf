/*
 * Converts the configuration record to JSON and back, hands out its values for use, and keeps the
 * attribution token and secret numbers out of logs. The field lists are templates walked by a
 * visitor: Writer for ToJson, Reader for MergeFromJson, so a field added to a list is both written
 * and read. MergeFromJson fills a copy and replaces the record only when the whole text was
 * accepted; LoadAsset is the same merge onto a default record. A successful merge and
 * ApplyAttributionSettings both end by registering the secrets with the log. RedactSecrets works
 * on JSON text alone and touches no record.
 */
#include "catalog/remote_config_data.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json_fields.h"
#include "platform/system/json_reader.h"
#include "platform/system/log.h"
#include "platform/system/settings.h"

namespace game {
namespace {

constexpr std::string_view kLogPrefix = "RemoteConfigData - ";
constexpr const char* kRedacted = "<redacted>";
// The members of `attribution` that make up the token and the secret.
constexpr std::array<const char*, 6> kSecretMembers = {"app_token", "secret_id", "info1", "info2", "info3", "info4"};

using Data = RemoteConfigData;

// Every field once, in declaration order; the JSON writer and reader both walk these lists.
template <class E, class V>
void EventFields(E& e, V& v) {
  v("BannerAdLoad", e.BannerAdLoad);
  v("BannerAdShow", e.BannerAdShow);
  v("BannerAdLoadFailure", e.BannerAdLoadFailure);
  v("BannerAdShowFailure", e.BannerAdShowFailure);
  v("InterAdLoad", e.InterAdLoad);
  v("InterAdShow", e.InterAdShow);
  v("InterAdLoadFailure", e.InterAdLoadFailure);
  v("InterAdShowFailure", e.InterAdShowFailure);
  v("AppOpenAdLoad", e.AppOpenAdLoad);
  v("AppOpenAdShow", e.AppOpenAdShow);
  v("AppOpenAdLoadFailure", e.AppOpenAdLoadFailure);
  v("AppOpenAdShowFailure", e.AppOpenAdShowFailure);
  v("RewardedAdLoad", e.RewardedAdLoad);
  v("RewardedAdShow", e.RewardedAdShow);
  v("RewardedAdLoadFailure", e.RewardedAdLoadFailure);
  v("RewardedAdShowFailure", e.RewardedAdShowFailure);
}

// The secret members are named in several places: here, in kSecretMembers for RedactSecrets, in
// KeepSecretsOutOfLogs and in ApplyAttributionSettings. One added here alone would be read and
// written but not hidden.
template <class A, class V>
void AttributionFields(A& a, V& v) {
  v("app_token", a.app_token);
  v("secret_id", a.secret_id);
  v("info1", a.info1);
  v("info2", a.info2);
  v("info3", a.info3);
  v("info4", a.info4);
  // The lambda is generic because the same list runs over a const record when writing and a
  // mutable one when reading; `inner` is the visitor opened on the nested object.
  v.Nested("events", a.events, [](auto& events, auto& inner) { EventFields(events, inner); });
}

template <class A, class V>
void AdsFields(A& a, V& v) {
  v("ads_open_app_delay", a.ads_open_app_delay);
  v("interstitial_ads_countdown", a.interstitial_ads_countdown);
  v("long_inter_countdown", a.long_inter_countdown);
  v("long_first_inter_delay", a.long_first_inter_delay);
}

// The order of these calls is the order of members in ToJson's text, since ordered_json keeps
// insertion order. When reading, it decides which of several faults is reported, because Reader
// stops at the first.
template <class D, class V>
void RecordFields(D& d, V& v) {
  v.Nested("attribution", d.attribution, [](auto& a, auto& inner) { AttributionFields(a, inner); });
  v("conf_ad_rev_threshold", d.conf_ad_rev_threshold);
  v.Nested("ads", d.ads, [](auto& a, auto& inner) { AdsFields(a, inner); });
  v("top6_reward", d.top6_reward);
  v("top5_reward", d.top5_reward);
  v("top4_reward", d.top4_reward);
  v("top3_reward", d.top3_reward);
  v("top2_reward", d.top2_reward);
  v("top1_reward", d.top1_reward);
  v("gameplay_countdown", d.gameplay_countdown);
  v("enable_native_ad", d.enable_native_ad);
  v("enable_popup_reward", d.enable_popup_reward);
  v("popup_reward_interval", d.popup_reward_interval);
  v("player_default_gold", d.player_default_gold);
  v("open_ad_capping_time", d.open_ad_capping_time);
  v("open_ad_on_off", d.open_ad_on_off);
  v("level_show_rate", d.level_show_rate);
  v("show_rate_off_country", d.show_rate_off_country);
  v("offline_play_on_off", d.offline_play_on_off);
  v("native_ad_unit_id", d.native_ad_unit_id);
  v("doll_game", d.doll_game);
}

// A float as the number it was written as (0.01, not 0.009999999776482582).
double FloatAsWritten(float value) {
  // to_chars gives the shortest text that reads back as the same float, and parsing that as a
  // double drops the noise of plain widening: 0.3f becomes "0.3" and then the double 0.3. to_chars
  // writes no terminator, so one is added for strtod, and the buffer has room for it.
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (ec != std::errc()) return value;
  *end = '\0';
  return std::strtod(buffer.data(), nullptr);
}

struct Writer {
  nlohmann::ordered_json& out;
  template <class T>
  void operator()(const char* name, const T& value) {
    out[name] = value;
  }
  // For a float this overload and the template match equally well, and the non-template one wins,
  // so floats come here and the other types go through the template.
  void operator()(const char* name, const float& value) { out[name] = FloatAsWritten(value); }
  template <class T, class F>
  void Nested(const char* name, const T& value, F fields) {
    nlohmann::ordered_json child = nlohmann::ordered_json::object();
    Writer inner{child};
    fields(value, inner);
    out[name] = std::move(child);
  }
};

// `error` is shared by reference with each nested Reader, and once it holds a text every later
// call returns at once, so the first fault wins. It must therefore be empty at the start. Fields
// read before the fault keep their new values, which is why MergeFromJson hands over a copy.
struct Reader {
  const nlohmann::json& in;
  std::string path;  // "" or "attribution.events."
  std::string& error;

  bool failed() const { return !error.empty(); }
  // `"info1" is not ...` becomes `"attribution.info1" is not ...`.
  void Prefix() {
    if (!failed() || path.empty()) return;
    if (error.front() == '"') {
      error.insert(1, path);
    } else {
      error = path + error;
    }
  }
  void operator()(const char* name, int& field) {
    if (failed()) return;
    if (!json_fields::ReadInt32(in, name, field, error)) Prefix();
  }
  void operator()(const char* name, bool& field) {
    if (failed()) return;
    if (!json_fields::ReadBool(in, name, field, error)) Prefix();
  }
  void operator()(const char* name, std::string& field) {
    if (failed()) return;
    if (!json_fields::ReadString(in, name, field, error)) Prefix();
  }
  void operator()(const char* name, int64_t& field) {
    if (failed()) return;
    auto it = in.find(name);
    // An absent key is no fault and leaves the field as it was, which is what makes this a merge.
    if (it == in.end()) return;
    // Unsigned first: the JSON library counts unsigned numbers as integers too.
    if (it->is_number_unsigned()) {
      const auto value = it->get<uint64_t>();
      // The first value refused is 9223372036854775808 (2 to the power 63), which the cast below
      // would turn negative. Negative numbers are stored as signed and take the next branch.
      if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        json_fields::Fail(error, name, "a whole number in the 64-bit range");
        Prefix();
        return;
      }
      field = static_cast<int64_t>(value);
    } else if (it->is_number_integer()) {
      field = it->get<int64_t>();
    } else {
      // Reached by texts, booleans, null and numbers the JSON library holds as floating point: 5.0
      // is refused although it is whole, and so are integers too long for 64 bits.
      json_fields::Fail(error, name, "a whole number in the 64-bit range");
      Prefix();
    }
  }
  void operator()(const char* name, float& field) {
    if (failed()) return;
    auto it = in.find(name);
    if (it == in.end()) return;
    // The range is tested as a double because converting a value beyond float's range is undefined
    // behaviour: 1e38 passes, 1e39 is refused. Whole numbers are accepted too.
    const double limit = std::numeric_limits<float>::max();
    if (!it->is_number() || it->get<double>() > limit || it->get<double>() < -limit) {
      json_fields::Fail(error, name, "a number");
      Prefix();
      return;
    }
    field = static_cast<float>(it->get<double>());
  }
  template <class T, class F>
  void Nested(const char* name, T& value, F fields) {
    if (failed()) return;
    auto it = in.find(name);
    if (it == in.end()) return;
    if (!it->is_object()) {
      json_fields::Fail(error, name, "an object");
      Prefix();
      return;
    }
    // The path grows by one level, so "events" inside "attribution." gives "attribution.events.".
    // Only the Reader that met the fault calls Prefix, so the path is added once and not again on
    // the way out.
    Reader inner{*it, path + name + ".", error};
    fields(value, inner);
  }
};

// Raises only the returned value; the stored field keeps its number and ToJson still writes it.
// The warning comes with each call, so a field of -5 read twice warns twice and gives 0 both
// times.
int AtLeast(int value, int minimum, const char* field) {
  if (value >= minimum) return value;
  platform::log::Warning(std::string(kLogPrefix) + field + " is " + std::to_string(value) + "; using " +
                         std::to_string(minimum));
  return minimum;
}

}  // namespace

// ---------------------------------------------------------------- reads for use

int Data::AdsRemoteSettings::AdsOpenAppDelay() const { return AtLeast(ads_open_app_delay, 0, "ads.ads_open_app_delay"); }
int Data::AdsRemoteSettings::InterstitialAdsCountdown() const {
  return AtLeast(interstitial_ads_countdown, 0, "ads.interstitial_ads_countdown");
}
int Data::AdsRemoteSettings::LongInterCountdown() const {
  return AtLeast(long_inter_countdown, 0, "ads.long_inter_countdown");
}
int Data::AdsRemoteSettings::LongFirstInterDelay() const {
  return AtLeast(long_first_inter_delay, 0, "ads.long_first_inter_delay");
}

// Place 6 and all later places share top6_reward. Places below 1 get it too, after a warning, so
// PlaceReward(9) and PlaceReward(0) pay the same amount.
int Data::PlaceReward(int place) const {
  switch (place) {
    case 1: return AtLeast(top1_reward, 0, "top1_reward");
    case 2: return AtLeast(top2_reward, 0, "top2_reward");
    case 3: return AtLeast(top3_reward, 0, "top3_reward");
    case 4: return AtLeast(top4_reward, 0, "top4_reward");
    case 5: return AtLeast(top5_reward, 0, "top5_reward");
    default: break;
  }
  if (place < 1) {
    platform::log::Warning(std::string(kLogPrefix) + "place " + std::to_string(place) + " does not exist; paying top6_reward");
  }
  return AtLeast(top6_reward, 0, "top6_reward");
}

// Unlike the other getters, this one returns zero and negative values unchanged, because they mean
// different things in ShoppingClockEffect. Raising -1 to 0 would turn "ends on its first frame"
// into "the clock does not run".
int Data::GameplayCountdown() const {
  if (gameplay_countdown <= 0)
    platform::log::Warning(std::string(kLogPrefix) + "gameplay_countdown is " + std::to_string(gameplay_countdown) +
                           ": " + ShoppingClockEffect(gameplay_countdown));
  return gameplay_countdown;
}

std::string Data::ShoppingClockEffect(int seconds) {
  if (seconds > 0) return "shopping ends when it runs out";
  if (seconds == 0) return "the shopping clock does not run; only the showcase button ends shopping";
  return "shopping ends on its first frame";
}
int Data::PlayerDefaultGold() const { return AtLeast(player_default_gold, 0, "player_default_gold"); }
int Data::OpenAdCappingTime() const { return AtLeast(open_ad_capping_time, 0, "open_ad_capping_time"); }
int Data::PopupRewardInterval() const { return AtLeast(popup_reward_interval, 0, "popup_reward_interval"); }

// ---------------------------------------------------------------- JSON form

std::string Data::ToJson() const {
  // The resulting text holds the token and the secret numbers as they are; RedactSecrets produces
  // the form meant for showing.
  nlohmann::ordered_json root = nlohmann::ordered_json::object();
  Writer writer{root};
  RecordFields(*this, writer);
  return root.dump();
}

// One bad member rejects the whole text, even if all the others are good. Keys that the field
// lists do not name are passed over without a warning.
bool Data::MergeFromJson(std::string_view json, std::string_view source) {
  nlohmann::json root;
  std::string why;
  if (!platform::ReadJson(json, source, root, why, {kMaxJsonBytes, platform::kJsonMaxDepth})) {
    platform::log::Warning(std::string(kLogPrefix) + why + "; the record is unchanged");
    return false;
  }
  if (!root.is_object()) {
    platform::log::Warning(std::string(kLogPrefix) + std::string(source) +
                           " is not a JSON object; the record is unchanged");
    return false;
  }
  // The copy starts from the current values rather than the defaults, so a member the reader
  // leaves alone keeps what an earlier source gave it.
  RemoteConfigData merged = *this;
  std::string error;
  Reader reader{root, "", error};
  RecordFields(merged, reader);
  if (!error.empty()) {
    platform::log::Warning(std::string(kLogPrefix) + std::string(source) + " not applied: member " + error +
                           "; the record is unchanged");
    return false;
  }
  *this = std::move(merged);
  // Has to follow the assignment, because it registers the attribution members of this object,
  // which held the old values until then.
  KeepSecretsOutOfLogs();
  return true;
}

// The numbers are registered in decimal, the same text they have in JSON. Zero counts as unset and
// is not registered.
void Data::KeepSecretsOutOfLogs() const {
  platform::log::AddSecret(attribution.app_token);
  for (int64_t id : {attribution.secret_id, attribution.info1, attribution.info2, attribution.info3, attribution.info4})
    if (id != 0) platform::log::AddSecret(std::to_string(id));
}

// ---------------------------------------------------------------- start-up

std::optional<RemoteConfigData> Data::LoadAsset(const std::filesystem::path& file) {
  std::string text;
  std::string why;
  // A missing file and a refused one differ only in what is logged; the caller gets nullopt for
  // both.
  switch (platform::ReadTextFile(file, text, why)) {
    case platform::JsonFileRead::Missing:
      platform::log::Error(std::string(kLogPrefix) + "the configuration asset " + file.string() + " is missing");
      return std::nullopt;
    case platform::JsonFileRead::Refused:
      platform::log::Error(std::string(kLogPrefix) + why + "; the configuration asset cannot be used");
      return std::nullopt;
    case platform::JsonFileRead::Read: break;
  }
  // The merge starts from a default record. A bad asset is logged twice: MergeFromJson warns with
  // the cause, then the error below says that the asset cannot be used.
  RemoteConfigData data;
  if (!data.MergeFromJson(text, file.string())) {
    platform::log::Error(std::string(kLogPrefix) + "the configuration asset " + file.string() + " cannot be used");
    return std::nullopt;
  }
  return data;
}

// Changes only the members that have a setting. Each number stands alone, so a malformed one is
// skipped and the others still apply; the warning names the key but not the value. For the
// settings to win over a merged record, call this after the merge, since a later MergeFromJson
// overwrites the members it finds.
void Data::ApplyAttributionSettings(const platform::Settings& settings) {
  if (settings.Has("attribution.app_token")) attribution.app_token = settings.GetString("attribution.app_token");
  const std::pair<const char*, int64_t*> secrets[] = {
      {"attribution.secret_id", &attribution.secret_id}, {"attribution.info1", &attribution.info1},
      {"attribution.info2", &attribution.info2},         {"attribution.info3", &attribution.info3},
      {"attribution.info4", &attribution.info4},
  };
  for (const auto& [key, field] : secrets) {
    if (!settings.Has(key)) continue;
    // Read as text: the settings' own number reader would quote a malformed value in its warning.
    const std::string text = settings.GetString(key);
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    // from_chars accepts a minus sign but neither a plus nor leading spaces, hence this step and
    // the trimming above: " +42 " is read as 42.
    if (begin < end && *begin == '+') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, value);
    // Each test catches a different case: begin == end is an empty or blank setting, `ec` reports
    // text without digits or a number beyond 64 bits, and `stop != end` finds trailing characters,
    // as in "12x", where parsing stops at the x.
    if (begin == end || ec != std::errc() || stop != end) {
      platform::log::Warning(std::string(kLogPrefix) + "setting " + key + " is not a whole number; left unchanged");
      continue;
    }
    *field = value;
  }
  KeepSecretsOutOfLogs();
}

namespace {

// The token and the secret as texts, wherever else they may appear. Zero and empty are unset.
std::vector<std::string> SecretTexts(const nlohmann::ordered_json& attribution) {
  std::vector<std::string> texts;
  for (const char* member : kSecretMembers) {
    auto it = attribution.find(member);
    if (it == attribution.end()) continue;
    if (it->is_string()) {
      if (!it->get_ref<const std::string&>().empty()) texts.push_back(it->get<std::string>());
    } else if (it->is_number_integer() && it->get<int64_t>() != 0) {
      // Kept as digits, so the same secret is found later whether it appears as a number or inside
      // a text.
      texts.push_back(it->dump());
    }
  }
  return texts;
}

// Every text, key or number holding a secret reads "<redacted>". A short secret is matched
// whole, a longer one anywhere inside a text. The reader's depth limit bounds the recursion.
void HideEverywhere(nlohmann::ordered_json& node, const std::vector<std::string>& secrets) {
  // Without the length test, a one-digit secret would blank every text that contains that digit.
  auto holds = [&](const std::string& text) {
    for (const std::string& secret : secrets)
      if (text == secret || (secret.size() >= platform::log::kMinSecretBytes && text.find(secret) != std::string::npos))
        return true;
    return false;
  };
  if (node.is_string()) {
    if (holds(node.get_ref<const std::string&>())) node = kRedacted;
  } else if (node.is_number()) {
    // A number is compared through its printed form, so one that merely contains the digits of a
    // longer secret is hidden too. The node changes from a number to a text.
    if (holds(node.dump())) node = kRedacted;
  } else if (node.is_array()) {
    for (auto& element : node) HideEverywhere(element, secrets);
  } else if (node.is_object()) {
    // A key cannot be changed in place, so the object is rebuilt in the same order. If two keys
    // both hold a secret, they become a single "<redacted>" member with the later value.
    nlohmann::ordered_json rebuilt = nlohmann::ordered_json::object();
    for (auto it = node.begin(); it != node.end(); ++it) {
      HideEverywhere(it.value(), secrets);
      rebuilt[holds(it.key()) ? std::string(kRedacted) : it.key()] = std::move(it.value());
    }
    node = std::move(rebuilt);
  }
}

}  // namespace

// Text that is too long or cannot be parsed is replaced by a note giving its length, because the
// secrets in it could not be located. Otherwise the text is parsed and written again, which keeps
// the member order but not the spacing.
std::string Data::RedactSecrets(std::string_view json) {
  nlohmann::ordered_json root;
  std::string why;
  if (json.size() > kMaxJsonBytes) return "<" + std::to_string(json.size()) + " characters, more than a record holds, not shown>";
  if (!platform::ReadJson(json, "app_settings", root, why))
    return "<not valid JSON, " + std::to_string(json.size()) + " characters, not shown>";
  if (root.is_object() && root.contains("attribution")) {
    nlohmann::ordered_json& attribution = root["attribution"];
    if (attribution.is_object()) {
      // The same values elsewhere in the text (a copy under another key) are hidden too, and
      // the log is told of them before anyone logs this text.
      const std::vector<std::string> secrets = SecretTexts(attribution);
      // The secrets have to be collected before the next loop, which overwrites the members they
      // come from.
      for (const std::string& secret : secrets) platform::log::AddSecret(secret);
      for (const char* member : kSecretMembers)
        if (attribution.contains(member)) attribution[member] = kRedacted;
      // The loop above has already replaced the secret members whole, including zero or empty ones
      // that SecretTexts leaves out. This pass covers the rest of the document and has nothing to
      // look for when no secret is set.
      if (!secrets.empty()) HideEverywhere(root, secrets);
    } else {
      attribution = kRedacted;  // not the expected shape: show nothing of it
    }
  }
  return root.dump();
}

}  // namespace game
